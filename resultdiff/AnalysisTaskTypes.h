#pragma once
// The kinds of analysis task and the three blocks of selections a task keeps.

namespace resultdiff {

enum TASKTYPE {
    TASKTYPE_IMPACT = 0,
    TASKTYPE_VERIFY = 1,
};

enum BLOCKTYPE {
    BLOCKTYPE_TARGETS = 0,
    BLOCKTYPE_SCOPES = 1,
    BLOCKTYPE_FILTERS = 2,
};

} // namespace resultdiff

#pragma once
// How the last request for a path ended. A search that its step budget
// ended is not the same answer as "there is no (further) path".
enum class PathSearchOutcome {
    NotRun,            // no request yet, or no search object
    Found,             // a path was returned
    NoPath,            // the candidates ran out: there is no further path
    Cancelled,         // Cancel was called while the request ran
    BudgetExhausted,   // the step budget ended the request before it found a path
};

// Counters of one search object, for benchmarks and tests.
struct PathSearchStats {
    long long links = 0;
    long long relaxations = 0;        // distance improvements
    long long forwardWalk = 0;        // chain entries walked for forward links
    long long steps = 0;              // moves made (one step each)
    long long trackCopies = 0;
    long long candidateInserts = 0;
    long long peakCandidates = 0;
    long long peakTracks = 0;
    long long pathsFound = 0;
    long long pruned = 0;             // candidates dropped as dead ends
};

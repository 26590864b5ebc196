#pragma once
// The file object of an analysis task: one XML file, document element
// "AnalysisTask" with the task's attributes and its serialized blocks. The
// head and the body are read together. Bound to its task (not owned).
#include "outside/docbase/SerializeFile.h"

class AnalysisTask;

class AnalysisTaskSerializeFile : public docbase::SerializeFile {
public:
    explicit AnalysisTaskSerializeFile(docbase::Node* task);
    ~AnalysisTaskSerializeFile() override;
    AnalysisTaskSerializeFile(const AnalysisTaskSerializeFile&) = default;
    AnalysisTaskSerializeFile& operator=(const AnalysisTaskSerializeFile&) = default;

    // A file that cannot be read as an analysis task file leaves the task as it was.
    bool LoadHead() override;
    bool LoadBody() override;
    bool Save() override;
    // The file only; the task's result folder stays.
    bool Delete() override;
    std::unique_ptr<docbase::SerializeFile> Clone() const override;

private:
    AnalysisTask* GetTask() const;
};

#pragma once
// An analysis task: a stored document (node type 275, files ".analysistask")
// that records what one analysis looks at: its kind, creator and creation
// time, three options and the blocks Scopes, Targets and Filters. The task
// owns its blocks. Its file object is AnalysisTaskSerializeFile.
#include "outside/docbase/SerializableDocument.h"
#include "resultdiff/AnalysisTaskBlock.h"
#include "resultdiff/AnalysisTaskTypes.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AnalysisTask : public docbase::SerializableDocument {
public:
    static constexpr int kNodeType = 275;
    using Elements = AnalysisTaskBlock::Elements;

    // An impact task with the defaults.
    AnalysisTask();
    AnalysisTask(const char* name, resultdiff::TASKTYPE type, QXGuid2 id);
    // Empty name and the unset identifier, then an assignment of other.
    AnalysisTask(const AnalysisTask& other);
    ~AnalysisTask() override;
    std::unique_ptr<docbase::SerializableDocument> Clone() const override;

    static std::string GetBlockFirstName(resultdiff::BLOCKTYPE type);
    static std::string GetBlockSecondName(resultdiff::BLOCKTYPE type);
    // 0, 1 or 2 for "Targets", "Scopes", "Filters" (exact case), else -1.
    static int GetBlockType(const char* name);
    static std::unique_ptr<AnalysisTaskBlock> CreateBlock(resultdiff::BLOCKTYPE type);

    // Task fields.
    resultdiff::TASKTYPE GetTaskType() const { return taskType; }
    bool IsImpact() const { return taskType == resultdiff::TASKTYPE_IMPACT; }
    // Also empties the Scopes block, and it serializes only for an impact task.
    void SetTaskType(resultdiff::TASKTYPE type);
    // The creation time as an OLE automation date (local time).
    double GetDate() const { return createTime; }
    void SetDate(double oleDate) { createTime = oleDate; }
    std::string GetCreator() const { return creator; }
    void SetCreator(const char* text) { creator = text ? text : ""; }
    bool GetUseExtendedDevices() const { return useExtendedDevices; }
    void SetUseExtendedDevices(bool on) { useExtendedDevices = on; }
    bool GetReferencePriority() const { return referencePriority; }
    void SetReferencePriority(bool on) { referencePriority = on; }
    bool GetCheckOtherImpact() const { return checkOtherImpact; }
    void SetCheckOtherImpact(bool on) { checkOtherImpact = on; }
    // "Verify_<name>" or "Impact_<name>".
    std::string GetDisplayName() const;
    // The full name + "@result", created, with a trailing separator; empty
    // (nothing created) for a task without a file name or when it cannot be made.
    std::string GetResultFolder() const;

    // Blocks and elements.
    const AnalysisTaskBlock* GetBlock(resultdiff::BLOCKTYPE type) const;
    AnalysisTaskBlock* GetBlock(resultdiff::BLOCKTYPE type);
    const std::list<std::unique_ptr<AnalysisTaskBlock>>& GetBlocks() const { return blocks; }
    // The block of the same type takes the given block's names, elements and
    // flag; the given block stays the caller's.
    void SetBlock(const AnalysisTaskBlock* block);
    virtual void AddElement(resultdiff::BLOCKTYPE block, int type, const std::string& name);
    virtual void RemoveElement(resultdiff::BLOCKTYPE block, int type, const std::string& name);
    virtual void RemoveAllElements(resultdiff::BLOCKTYPE block, int type);
    void SetElements(resultdiff::BLOCKTYPE block, const Elements& elements);
    // False when the task has no such block.
    bool GetElements(resultdiff::BLOCKTYPE block, Elements& out) const;
    // Deletes every block.
    void Clear() override;
    // Appends the Targets names parsed as identifiers; answers the size.
    int GetDependency(std::vector<QXGuid2>& out) const override;

    // Creator, the three options and the blocks (matched in any order).
    bool operator==(const AnalysisTask& other) const;
    bool operator!=(const AnalysisTask& other) const { return !(*this == other); }
    virtual AnalysisTask& operator=(const AnalysisTask& other);
    // The mark, or a difference from the task's own file.
    bool IsModified() const override;

protected:
    std::unique_ptr<docbase::SerializeFile> CreateSerializable() override;
    // A new task of the same kind with that name, every other field at its default.
    virtual std::unique_ptr<AnalysisTask> GetNewTask(const char* name) const;
    const AnalysisTaskBlock* GetBlock(const std::string& firstName) const;
    void RegisterBlock(std::unique_ptr<AnalysisTaskBlock> block);

private:
    friend class AnalysisTaskSerializeFile;
    AnalysisTaskBlock* FindBlock(const std::string& firstName) const;
    // The reader's date: exactly "yy-mm-dd HH:MM:SS"; false leaves out alone.
    static bool GetDate(const std::string& text, double& out, const char* format);
    void Initialize();

    double createTime = 0.0;
    std::string creator;
    bool useExtendedDevices = false;
    bool referencePriority = false;
    bool checkOtherImpact = true;
    resultdiff::TASKTYPE taskType = resultdiff::TASKTYPE_IMPACT;
    std::list<std::unique_ptr<AnalysisTaskBlock>> blocks;
};

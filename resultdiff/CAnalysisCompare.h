#pragma once
// A comparer computes one analysis type into the process's table of that type.
// It lives for one Analyze: made by CreateComparer, Run once, destroyed. It
// appends to the table (never empties it first). A null process, or a process
// whose run has been cleared (no data sets), makes it do nothing.
#include <memory>

class CAnalysisProcess;
class IAnalysisResultBase;

class CAnalysisCompare {
public:
    explicit CAnalysisCompare(CAnalysisProcess* process) : process(process) {}
    virtual ~CAnalysisCompare() = default;
    CAnalysisCompare(const CAnalysisCompare&) = delete;
    CAnalysisCompare& operator=(const CAnalysisCompare&) = delete;

    virtual IAnalysisResultBase* GetResultTable() { return nullptr; }
    virtual void Prepare() {}
    virtual void LoadData() {}
    virtual void Compare() {}
    virtual void Finish() {}

    // Prepare, LoadData, Compare, Finish: each once, in that order.
    void Run();

protected:
    // The process when its run is set up (element and both data sets), else null.
    CAnalysisProcess* RunningProcess() const;

    CAnalysisProcess* process;
};

// The comparer of an analysis type, or null outside 0 to 21.
std::unique_ptr<CAnalysisCompare> CreateComparer(int type, CAnalysisProcess* process);

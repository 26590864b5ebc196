#pragma once
// The analysis process as a host drives it: Initialize with a task element,
// two data set names and a stop flag; Analyze one type (0 to 21) at a time;
// read GetResult; SaveSummary; Clear. One thread at a time; only the stop
// flag may be set from another thread.
//
// The stop flag: a null pointer means that no stop is ever requested, so
// every comparison runs to its end. A flag that reads true stops the loops.
//
// No virtual destructor: destroy a created process with DeleteAnalysisProcess.
#include "resultdiff/DeviceEntry.h"

#include <string>
#include <vector>

class CTaskElement;
class IAnalysisResultBase;
class IAnalysisProcessNotifier;

class IAnalysisProcess {
public:
    virtual IAnalysisResultBase* GetResult(int type) = 0;
    virtual void Analyze(int type, const char* resultFile) = 0;
    virtual void ResetResult(int type) = 0;
    virtual void Clear() = 0;
    virtual void SaveSummary(const char* file, int maxRowsPerTable) = 0;
    // The type read, or -1 (tables unchanged) for a bad or missing file.
    virtual int LoadResult(const char* file) = 0;
    virtual void LoadSummary(const char* file) = 0;
    virtual const char* GetBaseName() = 0;
    virtual const char* GetCurrentName() = 0;
    virtual bool IsBaseVirtual() = 0;
    virtual bool IsCurrentVirtual() = 0;
    virtual std::vector<DeviceEntry> GetDevices() = 0;
    virtual std::string GetTaskName() = 0;
    virtual void Initialize(CTaskElement* element, const char* baseDataSet, const char* currentDataSet,
                            bool volatile* stopFlag) = 0;
    virtual void SetNotifier(IAnalysisProcessNotifier* notifier) = 0;
    // Input files of the run that exist but could not be read, one text each
    // ("<type> <device>: cannot read <path>"); such files give no row.
    virtual std::vector<std::string> GetInputErrors() = 0;

protected:
    ~IAnalysisProcess() = default;
};

// A new process, or null when memory is short.
IAnalysisProcess* CreateAnalysisProcess();
// The one process of the library, made at the first call.
IAnalysisProcess* GetAnalysisProcess();
// Destroys a process from CreateAnalysisProcess; null does nothing.
void DeleteAnalysisProcess(IAnalysisProcess* process);

#pragma once
// The host's callbacks, called on the analysing thread inside Analyze.
#include <string>
#include <vector>

class IAnalysisResultBase;

class IAnalysisProcessNotifier {
public:
    virtual void OnRowAdded(int type, const std::vector<std::string>* cells, int extra) = 0;
    virtual void OnTableDone(int type, IAnalysisResultBase* table, int extra) = 0;

protected:
    ~IAnalysisProcessNotifier() = default;
};

#pragma once
// Records the notifications of a run as "R<type>:<first cell>" and "D<type>";
// can set a stop flag when a given row arrives.
#include "resultdiff/IAnalysisProcessNotifier.h"

#include <string>
#include <vector>

class RecordingNotifier : public IAnalysisProcessNotifier {
public:
    void OnRowAdded(int type, const std::vector<std::string>* cells, int) override
    {
        events.push_back("R" + std::to_string(type) + ":" + (cells && !cells->empty() ? cells->front() : ""));
        if (stopFlag && ++rows == stopAfterRows)
            *stopFlag = true;
    }
    void OnTableDone(int type, IAnalysisResultBase*, int) override { events.push_back("D" + std::to_string(type)); }

    std::vector<std::string> events;
    volatile bool* stopFlag = nullptr;
    int stopAfterRows = 0;
    int rows = 0;
};

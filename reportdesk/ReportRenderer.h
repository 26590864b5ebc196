#pragma once
// Turns a report file into what the report view shows. An XML report that names a stylesheet
// (the xml-stylesheet instruction) is transformed by it into HTML; HTML is shown as it stands;
// anything else as plain text. A report whose transform fails is shown as its XML text under a
// message that says why.
//
// The stylesheet's name must be a plain file name: it is looked up beside the report, then in the
// system resource folder "analysis". Stylesheets may read files but never write files, make
// folders or reach the network; documents load no external entities.
#include <string>

struct RenderedReport {
    bool html = false;    // text is HTML (else plain text)
    std::string text;     // what to show
    std::string message;  // why the report is not shown as meant; empty when it is
};

class ReportRenderer {
public:
    static RenderedReport Render(const std::string& path);

    // Whether path is an analysis summary: an ".xml" file whose root element is summary.
    static bool IsAnalysisSummary(const std::string& path);

    // The HTML of a transform, or empty with error filled.
    static std::string Transform(const std::string& xml, const std::string& documentUrl,
                                 const std::string& stylesheetPath, std::string& error);
};

#pragma once
// The summary of one analysis run: an XML report shown through the stylesheet
// "summary.xsl", copied beside it with the other files of the system
// resource folder "analysis". It lists the first rows of every summarised
// table in four groups, each table with "Title: shown/total".
#include "outside/basekit/CXXmlHelper.h"

#include <string>

class CAnalysisProcess;
class IAnalysisResultBase;

// False when the summary file cannot be written (a failed resource copy does
// not stop it).
bool SaveSummaryFile(const std::string& file, CAnalysisProcess& process, int maxRows);
void WriteSummaryTable(CXXmlHelper& xml, XmlNode group, IAnalysisResultBase& table, int maxRows,
                       const char* title, int type);
// Reads the header (task, data set names and flags, devices) into the
// process; a file that cannot be read changes nothing.
void LoadSummaryFile(const std::string& file, CAnalysisProcess& process);
// Copies the files (not folders) that from names ("<folder>/*.*", "<folder>/*.xsl")
// into the folder to, overwriting. 0 when every file was copied.
int ShellCopyFiles(const char* from, const char* to);

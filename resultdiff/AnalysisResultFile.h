#pragma once
// The result file of one analysis type: an XML document (values as element
// text, no attributes, no declaration) holding the whole table with every
// row's details and attached path objects:
//   AnalysisResult/resultBase/{index, type, resultSet}
//   table (resultSet / resultSetEx): taskName, creator, createTime, baseName,
//     currentName, baseVirtualFlag, currentVirtualFlag, devices/item{name,type},
//     column/item, row*
//   row: type, item*, resultSet?, resultSetEx?, RoutingPath x3 | RPResult x3
// Two readers: the complete one (everything at once) and the lazy one, which
// keeps the document open and loads each row's detail when it is asked for.
#include "outside/basekit/CXXmlHelper.h"

#include <string>

class CAnalysisProcess;
class CAnalysisResult;
class CMarkup;
class CResultRow;
class IAnalysisResultBase;

// The depth (in tab indents) of a top-level row in the result file.
constexpr unsigned kResultRowDepth = 3;

// False when the file cannot be written.
bool SaveResultFile(int type, const std::string& file, CAnalysisProcess& process);
// Appends a table element (named "resultSet" when name is empty); false, with
// nothing written, for a table without columns.
bool WriteResultTable(CXXmlHelper& xml, XmlNode parent, IAnalysisResultBase& table, const std::string& name);
bool WriteResultRow(CXXmlHelper& xml, XmlNode parent, CResultRow& row);

// The type stored in the file, installed as the process's table of that
// type; -1, tables unchanged, for a missing or malformed file or a type
// outside 0 to 21.
int LoadResultFileDom(const std::string& file, CAnalysisProcess& process);
int LoadResultFileMarkup(const std::string& file, CAnalysisProcess& process);

void ReadResultTable(XmlNode tableNode, CAnalysisResult& table);
void ReadResultRow(XmlNode rowNode, CResultRow& row);
// With the cursor inside a table element.
void ReadResultTableMarkup(CMarkup& markup, CAnalysisResult& table);
// With the cursor inside a row element.
void ReadResultRowMarkup(CMarkup& markup, CResultRow& row);

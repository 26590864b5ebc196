/*
 * Translates between an analysis task and its XML file, reaching the task's private fields
 * directly. Save builds the whole document in memory, attributes first and then the blocks, and
 * writes it in one last step. Loading checks the bound task and the document element before it
 * changes a field, then sets the attributes and lets each block read its own part. Failures leave
 * a text in the last error and answer false.
 */
#include "resultdiff/AnalysisTaskSerializeFile.h"

#include "outside/basekit/CXXmlHelper.h"
#include "resultdiff/TaskXmlDocument.h"
#include "outside/basekit/OleDate.h"
#include "resultdiff/AnalysisTask.h"

using namespace resultdiff;

namespace {

// Loading compares with "True" exactly, so these words must stay in step with LoadBody.
const char* Flag(bool on)
{
    return on ? "True" : "False";
}

} // namespace

AnalysisTaskSerializeFile::AnalysisTaskSerializeFile(docbase::Node* task) : SerializeFile(task, nullptr, nullptr) {}

AnalysisTaskSerializeFile::~AnalysisTaskSerializeFile() = default;

AnalysisTask* AnalysisTaskSerializeFile::GetTask() const
{
    // Null when the bound node is not an analysis task, which both Save and LoadBody test before
    // going on.
    return dynamic_cast<AnalysisTask*>(GetNode());
}

bool AnalysisTaskSerializeFile::Save()
{
    AnalysisTask* task = GetTask();
    if (!task) {
        SetLastErrorText("The file object is not bound to an analysis task.");
        return false;
    }
    CXXmlHelper xml;
    xml.CreateProcessInstruction("xml", "version='1.0'");
    // The document element has to exist before the blocks are saved, since each block looks it up
    // by this name to attach itself.
    XmlNode root = xml.CreateNode("AnalysisTask");
    xml.SetAttrValue(root, "Type", task->IsImpact() ? "Impact" : "Verify");
    xml.SetAttrValue(root, "Name", task->GetName());
    xml.SetAttrValue(root, "Description", task->GetDescription());
    platform::SYSTEMTIME st;
    // A time that cannot be converted is written as empty text. The format must match the one
    // LoadBody passes to GetDate, and its year has two digits.
    const std::string created =
        OleDate::ToLocalTime(task->createTime, st) ? platform::formatLocalTime(st, "%y-%m-%d %H:%M:%S") : "";
    xml.SetAttrValue(root, "CreateTime", created);
    xml.SetAttrValue(root, "Creator", task->creator);
    xml.SetAttrValue(root, "UseExtendedDevices", Flag(task->useExtendedDevices));
    xml.SetAttrValue(root, "ReferencePriority", Flag(task->referencePriority));
    xml.SetAttrValue(root, "CheckOtherImpact", Flag(task->checkOtherImpact));
    for (const auto& block : task->blocks)
        block->Save(xml);
    if (std::string error; !resultdiff::SaveTaskDocument(xml, GetFullPath(), error)) {
        SetLastErrorText(error);
        return false;
    }
    return true;
}

bool AnalysisTaskSerializeFile::LoadBody()
{
    AnalysisTask* task = GetTask();
    if (!task) {
        SetLastErrorText("The file object is not bound to an analysis task.");
        return false;
    }
    CXXmlHelper xml;
    std::string error;
    // A well-formed file of another kind is no task file: nothing is taken from it.
    XmlNode root = resultdiff::LoadTaskDocument(xml, GetFullPath(), "AnalysisTask", "an analysis task", error);
    if (!root) {
        SetLastErrorText(error);
        return false;
    }
    // Any Type other than exactly "Impact" makes a verify task.
    const bool impact = CXXmlHelper::GetNodeAttr(root, "Type") == "Impact";
    task->taskType = impact ? TASKTYPE_IMPACT : TASKTYPE_VERIFY;
    // Must come before the blocks are loaded: a block whose flag is off skips its Load, so an
    // impact task's scopes would otherwise be left unread.
    if (AnalysisTaskBlock* scopes = task->FindBlock("Scopes"))
        scopes->SetSerialize(impact);
    task->creator = CXXmlHelper::GetNodeAttr(root, "Creator");
    // The result is not tested. When the text does not parse, the task simply keeps the creation
    // time it had.
    AnalysisTask::GetDate(CXXmlHelper::GetNodeAttr(root, "CreateTime"), task->createTime, "%y-%m-%d %H:%M:%S");
    task->SetName(CXXmlHelper::GetNodeAttr(root, "Name"));
    task->SetDescription(CXXmlHelper::GetNodeAttr(root, "Description"));
    task->useExtendedDevices = CXXmlHelper::GetNodeAttr(root, "UseExtendedDevices") == "True";
    task->referencePriority = CXXmlHelper::GetNodeAttr(root, "ReferencePriority") == "True";
    // Any text but "True" gives false here, although a new task starts with this option on.
    task->checkOtherImpact = CXXmlHelper::GetNodeAttr(root, "CheckOtherImpact") == "True";
    // The answers are ignored because false only means that no items were found, which is normal:
    // Save writes nothing for a block that never had elements.
    for (const auto& block : task->blocks)
        block->Load(xml);
    return true;
}

bool AnalysisTaskSerializeFile::LoadHead()
{
    // A head-only load therefore also replaces the blocks' contents and the options, not just the
    // name and description.
    return LoadBody();
}

bool AnalysisTaskSerializeFile::Delete()
{
    return SerializeFile::Delete();
}

std::unique_ptr<docbase::SerializeFile> AnalysisTaskSerializeFile::Clone() const
{
    return std::make_unique<AnalysisTaskSerializeFile>(*this);
}

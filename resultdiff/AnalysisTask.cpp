/*
 * Holds the definition of an analysis task: its options, its creator and blocks of named elements
 * for scopes, targets and filters. The constructors that start a new task fill the blocks through
 * Initialize, while copies take them from their source. The element methods find their block by
 * name and do nothing if it is gone, as after Clear. To tell whether a task was changed, it is
 * compared with a second task loaded from the same file.
 */
#include "resultdiff/AnalysisTask.h"

#include "outside/basekit/OleDate.h"
#include "outside/basekit/QXFileSystem.h"
#include "resultdiff/AnalysisTaskSerializeFile.h"

#include <cctype>
#include <filesystem>
#include <system_error>

using namespace resultdiff;

AnalysisTask::AnalysisTask() : SerializableDocument(kNodeType)
{
    Initialize();
}

AnalysisTask::AnalysisTask(const char* name, TASKTYPE type, QXGuid2 id) : SerializableDocument(kNodeType)
{
    SetGuid(id);
    // The type is set before Initialize, which reads it to decide whether scopes are serialized
    // and whether extended devices are used.
    taskType = type;
    Initialize();
    SetName(name ? name : "");
}

// Initialize is not called here: the assignment brings over the options and the blocks.
AnalysisTask::AnalysisTask(const AnalysisTask& other) : SerializableDocument(kNodeType)
{
    SetGuid(QXGuid2());
    *this = other;
}

AnalysisTask::~AnalysisTask() = default;

std::unique_ptr<docbase::SerializableDocument> AnalysisTask::Clone() const
{
    return std::make_unique<AnalysisTask>(*this);
}

// Meant to run once per object. RegisterBlock appends, so a second call would leave two blocks of
// each name, and FindBlock would see just the first.
void AnalysisTask::Initialize()
{
    createTime = OleDate::Now();
    creator = QXFileSystem::GetCurrentUser();
    useExtendedDevices = false;
    referencePriority = false;
    checkOtherImpact = true;
    // Scopes are serialized for impact tasks only; SetTaskType keeps this in step when the type
    // changes later.
    RegisterBlock(std::make_unique<AnalysisTaskBlock>("Scopes", "Scope", taskType == TASKTYPE_IMPACT));
    RegisterBlock(std::make_unique<AnalysisTaskBlock>("Targets", "Target", true));
    RegisterBlock(std::make_unique<AnalysisTaskBlock>("Filters", "Filter", true));
    SetExtension(".analysistask");
    if (taskType == TASKTYPE_VERIFY)
        useExtendedDevices = true;
}

std::string AnalysisTask::GetBlockFirstName(BLOCKTYPE type)
{
    switch (type) {
    case BLOCKTYPE_TARGETS: return "Targets";
    case BLOCKTYPE_SCOPES: return "Scopes";
    case BLOCKTYPE_FILTERS: return "Filters";
    }
    return "";
}

std::string AnalysisTask::GetBlockSecondName(BLOCKTYPE type)
{
    switch (type) {
    case BLOCKTYPE_TARGETS: return "Target";
    case BLOCKTYPE_SCOPES: return "Scope";
    case BLOCKTYPE_FILTERS: return "Filter";
    }
    return "";
}

// The reverse of GetBlockFirstName. Null and unknown names give -1, which is no BLOCKTYPE, so test
// for it before casting.
int AnalysisTask::GetBlockType(const char* name)
{
    const std::string n = name ? name : "";
    if (n == "Targets")
        return BLOCKTYPE_TARGETS;
    if (n == "Scopes")
        return BLOCKTYPE_SCOPES;
    if (n == "Filters")
        return BLOCKTYPE_FILTERS;
    return -1;
}

std::unique_ptr<AnalysisTaskBlock> AnalysisTask::CreateBlock(BLOCKTYPE type)
{
    return std::make_unique<AnalysisTaskBlock>(GetBlockFirstName(type).c_str(), GetBlockSecondName(type).c_str(),
                                               true);
}

// Changing the type also empties the scopes, even when the new type equals the old one. Targets
// and filters are kept.
void AnalysisTask::SetTaskType(TASKTYPE type)
{
    taskType = type;
    if (AnalysisTaskBlock* scopes = FindBlock("Scopes")) {
        scopes->SetSerialize(type == TASKTYPE_IMPACT);
        scopes->Clear();
    }
}

std::string AnalysisTask::GetDisplayName() const
{
    return (taskType == TASKTYPE_VERIFY ? "Verify_" : "Impact_") + GetName();
}

// Asking for the folder also creates it. The result is empty when the task has no full name or the
// folder cannot be made; otherwise it ends in a slash, so a file name can be appended directly.
std::string AnalysisTask::GetResultFolder() const
{
    if (GetFullName().empty())
        return "";
    const std::string folder = GetFullName() + "@result";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The outcome is judged by whether the folder exists afterwards, so one that was already there
    // counts as success.
    if (!std::filesystem::is_directory(folder, ec))
        return "";
    return folder + "/";
}

// Gives null if no block has the name. The pointer belongs to the task and dangles once Clear or
// an assignment to the task replaces the blocks.
AnalysisTaskBlock* AnalysisTask::FindBlock(const std::string& firstName) const
{
    for (const auto& b : blocks)
        if (b->GetFirstName() == firstName)
            return b.get();
    return nullptr;
}

const AnalysisTaskBlock* AnalysisTask::GetBlock(const std::string& firstName) const
{
    return FindBlock(firstName);
}

const AnalysisTaskBlock* AnalysisTask::GetBlock(BLOCKTYPE type) const
{
    return FindBlock(GetBlockFirstName(type));
}

AnalysisTaskBlock* AnalysisTask::GetBlock(BLOCKTYPE type)
{
    return FindBlock(GetBlockFirstName(type));
}

void AnalysisTask::RegisterBlock(std::unique_ptr<AnalysisTaskBlock> block)
{
    if (block)
        blocks.push_back(std::move(block));
}

void AnalysisTask::SetBlock(const AnalysisTaskBlock* block)
{
    if (!block)
        return;
    for (const auto& b : blocks) {
        // Overwrites the content of the block with the same type, so pointers to that block stay
        // valid. A type the task does not hold is ignored, not added.
        if (b->GetType() == block->GetType()) {
            if (b.get() != block)
                *b = *block;
            return;
        }
    }
}

void AnalysisTask::AddElement(BLOCKTYPE block, int type, const std::string& name)
{
    if (AnalysisTaskBlock* b = GetBlock(block))
        b->AddElement(type, name);
}

void AnalysisTask::RemoveElement(BLOCKTYPE block, int type, const std::string& name)
{
    if (AnalysisTaskBlock* b = GetBlock(block))
        b->RemoveElement(type, name);
}

void AnalysisTask::RemoveAllElements(BLOCKTYPE block, int type)
{
    if (AnalysisTaskBlock* b = GetBlock(block))
        b->RemoveAllElements(type);
}

void AnalysisTask::SetElements(BLOCKTYPE block, const Elements& elements)
{
    if (AnalysisTaskBlock* b = GetBlock(block))
        b->SetElements(elements);
}

// On false, out is left untouched.
bool AnalysisTask::GetElements(BLOCKTYPE block, Elements& out) const
{
    const AnalysisTaskBlock* b = GetBlock(block);
    if (!b)
        return false;
    out = b->GetElements();
    return true;
}

// Removes the blocks themselves, not just their elements. Elements added afterwards are lost until
// blocks are registered again.
void AnalysisTask::Clear()
{
    blocks.clear();
}

// Reads each target name as a GUID, whatever its element type. Results are appended, and the
// returned count is the size of out, including what it held before the call.
int AnalysisTask::GetDependency(std::vector<QXGuid2>& out) const
{
    if (const AnalysisTaskBlock* targets = GetBlock(BLOCKTYPE_TARGETS))
        for (const auto& entry : targets->GetElements())
            for (const std::string& name : entry.second)
                out.push_back(QXGuid2::Parse(name, 0));
    return static_cast<int>(out.size());
}

// Neither the name, the task type nor the creation time takes part in the comparison.
bool AnalysisTask::operator==(const AnalysisTask& other) const
{
    if (creator != other.creator || checkOtherImpact != other.checkOtherImpact ||
        referencePriority != other.referencePriority || useExtendedDevices != other.useExtendedDevices ||
        blocks.size() != other.blocks.size())
        return false;
    // Blocks may come in a different order, so each one looks for an equal partner and strikes it
    // off. Without the striking off, blocks A, A would equal A, B, because both As would match the
    // same partner.
    std::list<const AnalysisTaskBlock*> unmatched;
    for (const auto& b : other.blocks)
        unmatched.push_back(b.get());
    for (const auto& b : blocks) {
        auto it = unmatched.begin();
        while (it != unmatched.end() && !(**it == *b))
            ++it;
        if (it == unmatched.end())
            return false;
        unmatched.erase(it);
    }
    return unmatched.empty();
}

AnalysisTask& AnalysisTask::operator=(const AnalysisTask& other)
{
    // Without this test, Clear would destroy the blocks of a self-assigned task before they could
    // be copied.
    if (&other == this)
        return *this;
    AssignDocument(other);
    creator = other.creator;
    createTime = other.createTime;
    taskType = other.taskType;
    useExtendedDevices = other.useExtendedDevices;
    referencePriority = other.referencePriority;
    checkOtherImpact = other.checkOtherImpact;
    Clear();
    // Each block is copied, so the two tasks share none and can be changed independently.
    for (const auto& b : other.blocks)
        blocks.push_back(std::make_unique<AnalysisTaskBlock>(*b));
    return *this;
}

// The base class's flag settles the matter cheaply. Failing that, the file is loaded again into a
// new task of the same type and compared, so a call can cost a file read, and an edit that was
// undone does not count as a change.
bool AnalysisTask::IsModified() const
{
    if (Document::IsModified())
        return true;
    std::unique_ptr<AnalysisTask> fresh = GetNewTask(GetName().c_str());
    docbase::SerializeFile* file = fresh->GetSerializable();
    file->SetFullPath(GetFullName());
    file->LoadBody();
    return !(*this == *fresh);
}

std::unique_ptr<docbase::SerializeFile> AnalysisTask::CreateSerializable()
{
    return std::make_unique<AnalysisTaskSerializeFile>(this);
}

std::unique_ptr<AnalysisTask> AnalysisTask::GetNewTask(const char* name) const
{
    return std::make_unique<AnalysisTask>(name, taskType, QXGuid2());
}

// On false, out keeps its value. The text must have exactly 17 characters, so a four-digit year or
// a missing leading zero is refused.
bool AnalysisTask::GetDate(const std::string& text, double& out, const char*)
{
    // "yy-mm-dd HH:MM:SS": two digits per field at fixed places.
    static const char kShape[] = "dd-dd-dd dd:dd:dd";
    if (text.size() != sizeof(kShape) - 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // above 127 can have.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i])
            return false;
    }
    // Joins two digits: '4' and '7' give 4 * 10 + 7 = 47. The shape check above guarantees that
    // both are digits.
    auto field = [&text](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int yy = field(0);
    // The file keeps no century: 70 to 99 are the 1900s, the rest this century.
    const int year = yy >= 70 ? 1900 + yy : 2000 + yy;
    const int month = field(3), day = field(6), hour = field(9), minute = field(12), second = field(15);
    platform::SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    st.wDay = static_cast<std::uint16_t>(day);
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(minute);
    st.wSecond = static_cast<std::uint16_t>(second);
    // The shape check lets numbers such as month 13 or hour 25 through; they are refused here.
    if (!platform::isValidTime(st))
        return false;
    const double date = OleDate::FromLocalTime(st);
    // A date value of 0.0 is taken as a failed conversion, so the moment it stands for cannot be
    // read.
    if (date == 0.0)
        return false;
    out = date;
    return true;
}

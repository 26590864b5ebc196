/*
 * Keeps the external tools in an ini section and turns a stored tool value into a program start or
 * a desktop open. Loading the menu for a device fills one shared context with the titles and the
 * device's values. A later launch uses the menu id as a position in those titles and reads that
 * tool's value from the file again. The value then goes through splitting, the NULL rule and macro
 * replacement before anything starts. The load must therefore come before the launch, and the
 * titles must keep the order in which the menu showed them.
 */
#include "devicetools/tools/ExternalTools.h"

#include "devicetools/commands/CContextHelper.h"
#include "devicetools/commands/WorkspaceConfigOps.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/devicebridge/QXRoot.h"
#include "platform/core/DesktopOpen.h"
#include "platform/core/Process.h"
#include "platform/core/TextHelpers.h"
#include "platform/ui/MessageBox.h"
#include "switchfacts/DeviceSetting.h"

#include <QString>

#include <algorithm>

namespace {

// The device type grants one of the external-tool actions.
bool OffersTools(int type)
{
    // Both ends of the action range count, and a single granted action is enough.
    const QXDeviceFactory* factory = QXDeviceFactory::Instance();
    for (int action = QXDeviceFactory::kExternalTools; action <= QXDeviceFactory::kLastExternalTool; ++action)
        if (factory->IsValidAction(type, action))
            return true;
    return false;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search goes on behind the inserted text, so a value that itself contains the macro is
    // not expanded again and cannot loop forever. The searched text must not be empty.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

ExternalToolsContext& ExternalTools::Context()
{
    // One object for the whole process, made at the first call. It is handed out by reference, so
    // what LoadExternalTools stores is what LaunchExternalTool reads.
    static ExternalToolsContext context;
    return context;
}

std::vector<ExternalToolEntry> ExternalTools::ReadTools(const std::string& fileName)
{
    CConf conf(fileName);
    std::vector<ExternalToolEntry> tools;
    for (const std::string& key : conf.GetIniSectionAllKey(kSection)) {
        const std::string value = conf.GetStringValue(kSection, key, "");
        ExternalToolEntry entry{key, {}, {}};
        // Only the first quote separates program from arguments; later ones belong to the argument
        // line. The value ssh"-l admin "my host" gives the program ssh and the arguments -l admin
        // "my host".
        const auto quote = value.find('"');
        if (quote == std::string::npos) {
            entry.program = value;
        } else if (quote > 0) {
            entry.program = value.substr(0, quote);
            entry.arguments = value.substr(quote + 1);
        }
        if (entry.program == "NULL")
            entry.program.clear();
        tools.push_back(std::move(entry));
    }
    return tools;
}

bool ExternalTools::WriteTools(const std::vector<ExternalToolEntry>& tools, const std::string& fileName)
{
    CConf conf(fileName);
    // Without this, deleted or renamed tools would stay in the section beside the new ones.
    conf.RemoveSection(kSection);
    bool ok = true;
    for (const ExternalToolEntry& tool : tools) {
        const std::string program = platform::trim(tool.program);
        // The call stands before "&& ok", so the remaining tools are still written after one
        // fails, while the result stays false.
        ok = conf.SetValue(kSection, tool.title, (program.empty() ? std::string("NULL") : program) + "\"" + tool.arguments) && ok;
    }
    return ok;
}

std::string ExternalTools::NewToolTitle(const std::vector<std::string>& titles)
{
    std::vector<std::string> sorted = titles;
    // Sorting lets a single pass count upwards: with the numbers 1, 2 and 4 the counter goes to 2,
    // then 3, does not match 4, and the new title gets 3.
    std::sort(sorted.begin(), sorted.end());
    int counter = 1;
    const std::string prefix = "{New Tool ";
    for (const std::string& title : sorted) {
        const auto at = title.find(prefix);
        if (at == std::string::npos)
            continue;
        const auto close = title.find('}', at);
        // A title without the closing brace counts with all the text after the prefix as its
        // number.
        const std::string number = title.substr(at + prefix.size(), close == std::string::npos ? std::string::npos
                                                                                                : close - at - prefix.size());
        if (number == std::to_string(counter))
            ++counter;
    }
    return prefix + std::to_string(counter) + "}";
}

std::vector<std::string> ExternalTools::SplitArguments(const std::string& line)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    // Tells an argument that has begun but is empty from no argument at all: a pair of quotes
    // gives an empty argument, a run of blanks gives none.
    bool any = false;
    for (char c : line) {
        // A quote may also open in the middle of an argument: -f"a b" becomes the one argument -fa
        // b. If the closing quote is absent, the rest of the line stays in the last argument.
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any)
                args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args.push_back(current);
    return args;
}

std::string ExternalTools::ReplaceMacros(std::string text, const ExternalToolsContext& context)
{
    // The names match case-sensitively, and a value that is not set leaves empty text in place of
    // the macro.
    ReplaceAll(text, "$(Hostname)", context.hostName);
    ReplaceAll(text, "$(ManagementIP)", context.managementIp);
    ReplaceAll(text, "$(TelnetPort)", context.port);
    return text;
}

bool ExternalTools::PrepareLaunch(const std::string& value, const ExternalToolsContext& context,
                                  ExternalToolLaunch& launch)
{
    launch = {};
    const auto quote = value.find('"');
    std::string program = quote == std::string::npos ? value : value.substr(0, quote);
    std::vector<std::string> args =
        quote == std::string::npos ? std::vector<std::string>{} : SplitArguments(value.substr(quote + 1));
    // Without a program of its own the tool takes its first argument as the program: NULL"ping
    // $(ManagementIP) runs ping with the address as the only argument.
    if (platform::trim(program) == "NULL") {
        if (args.empty())
            return false;
        program = args.front();
        args.erase(args.begin());
    }
    // The emptiness test comes after the replacement, because a program that is only a macro
    // becomes empty when the device has no such value.
    program = ReplaceMacros(platform::trim(program), context);
    if (program.empty())
        return false;
    for (std::string& arg : args)
        arg = ReplaceMacros(arg, context);
    // With arguments it is always a program start. Without them, a web address goes to the opener,
    // and so does a path with a slash that findProgram does not find as a program, such as a
    // document.
    launch.desktopOpen = args.empty() && (platform::DesktopOpen::isWebUrl(program) ||
                                          (program.find('/') != std::string::npos &&
                                           platform::Process::findProgram(program).empty()));
    launch.program = program;
    launch.arguments = std::move(args);
    return true;
}

void CContextHelper::LoadExternalTools(const std::string& name, int type)
{
    ExternalToolsContext& context = ExternalTools::Context();
    if (type == -1) {
        context.titles.clear();
        return;
    }
    if (!QXRoot::Instance()->GetCurrentNetwork() || !OffersTools(type))
        return;
    context.titles = CConf(ExternalTools::kFileName).GetIniSectionAllKey(ExternalTools::kSection);
    if (context.titles.empty())
        return;
    context.hostName = name;
    // Another device's address must never stay behind for this one.
    context.managementIp.clear();
    context.port.clear();
    if (DeviceSetting* setting = WorkspaceConfigOps::GetDeviceSetting(name)) {
        context.managementIp = setting->getManageIpAddr().textForm();
        // The SSH bit decides which port $(TelnetPort) stands for, so the macro gives the SSH port
        // on a device reached by SSH.
        context.port = std::to_string((setting->getAccessMethod() & DeviceSetting::AccessSSH) ? setting->getSSHPort()
                                                                                               : setting->getTelnetPort());
    }
}

void CContextHelper::LaunchExternalTool(UINT id)
{
    const ExternalToolsContext& context = ExternalTools::Context();
    // The lower bound is tested first because the subtraction is unsigned and would wrap for a
    // smaller id. With ids from 20, id 22 means the third title.
    if (id < kFirstToolId || id - kFirstToolId >= context.titles.size())
        return;
    const std::string value =
        CConf(ExternalTools::kFileName).GetStringValue(ExternalTools::kSection, context.titles[id - kFirstToolId], "");
    ExternalToolLaunch launch;
    if (!ExternalTools::PrepareLaunch(value, context, launch))
        return;
    bool started = false;
    if (launch.desktopOpen) {
        platform::DesktopOpen opener;
        started = platform::DesktopOpen::isWebUrl(launch.program) ? opener.openUrl(launch.program)
                                                                   : opener.openLocalFile(launch.program);
    } else {
        platform::Process process;
        platform::ProcessOptions options;
        // The Process object goes out of scope right after the start, so the tool is started
        // detached from it.
        options.detached = true;
        started = process.start(launch.program, launch.arguments, options);
    }
    // A program text with "http" anywhere in it fails without the message, which speaks of a file
    // that does not exist.
    if (!started && launch.program.find("http") == std::string::npos)
        platform::MessageBox(MainWindow(), QString::fromUtf8(ExternalTools::kMissingProgram), {},
                             platform::MB_ICONINFORMATION);
}

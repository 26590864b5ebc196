/*
 * Writes device-setting selections as SQL text and reads such text back into a form, a group and
 * device names. The writers and Parse share the same head strings, so both ends of an exchange
 * have to agree on them to the character. Parse accepts a text only when it matches a form through
 * to its last character. Statement then builds separate SQL from the parsed parts with
 * placeholders, so names from the text reach the database as bound values.
 */
#include "syncagent/DeviceSettingSelection.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// Both the group text and the group statement use this column list. The columns carry their table
// names because devicename exists in both joined tables.
const char* const kDevicePart =
    "devicesetting.devicename, devicesetting.curversion, devicesetting.usermodifiedflag, "
    "devicesetting.smarttelnetmethod, devicesetting.backtelnetmethod, devicesetting.monitormethod, "
    "devicesetting.alias, devicesetting.accessability, devicesetting.livestatuas, devicesetting.snmpversion, "
    "devicesetting.telnetport, devicesetting.sshport, devicesetting.manageip, devicesetting.livehostname, "
    "devicesetting.vendor, devicesetting.model, devicesetting.loginprompt, devicesetting.passwordprompt, "
    "devicesetting.nonprivilegeprompt, devicesetting.privilegeprompt, devicesetting.keyword, devicesetting.proxy, "
    "devicesetting.devicemode, devicesettingsub.accessmethod, devicesettingsub.telnetproxyid, "
    "devicesettingsub.appliceid, devicesettingsub.username, devicesettingsub.userpassword, "
    "devicesettingsub.enablepassword, devicesettingsub.snmpro, devicesettingsub.snmprw, "
    "devicesettingsub.lasttimestamp";

// These heads are written by the builders and matched by Parse. A changed space or column here
// makes texts from a peer with the old wording unreadable.
const std::string kSettingsHead = "SELECT * FROM devicesetting WHERE devicename IN (";
const std::string kGroupHead = std::string("SELECT ") + kDevicePart +
                               " FROM devicesetting INNER JOIN devicesettingsub ON devicesetting.devicename = "
                               "devicesettingsub.devicename WHERE devicesettingsub.groupid = ";
const std::string kGroupMiddle = " AND devicesetting.devicename IN (";
const std::string kSubTypesHead = "SELECT subtype FROM devicesetting WHERE devicename IN (";

std::string quotedList(const std::vector<std::string>& names)
{
    // No names give an empty text, so the selection ends in "IN ()", which readNames refuses
    // because it expects a quote first.
    std::string list;
    for (const std::string& n : names) {
        if (!list.empty())
            list += ",";
        list += DeviceSettingSelection::Quote(n);
    }
    return list;
}

// "'a','b''c')" up to the closing parenthesis, which must end the text.
bool readNames(const std::string& text, std::size_t at, std::vector<std::string>& names)
{
    // Reads one quoted name per round. For 'a','b''c') the first round yields a and moves past the
    // comma, the second yields b'c, and the bracket then has to be the last character.
    names.clear();
    for (;;) {
        if (at >= text.size() || text[at] != '\'')
            return false;
        std::string name;
        for (++at;; ++at) {
            if (at >= text.size())
                return false;
            if (text[at] == '\'') {
                // A quote followed by another quote is one quote of the name; a quote followed by
                // anything else closes it. The bounds test comes first so that a quote at the end
                // of the text counts as closing.
                if (at + 1 < text.size() && text[at + 1] == '\'') {
                    name += '\'';
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            name += text[at];
        }
        names.push_back(std::move(name));
        if (at < text.size() && text[at] == ',') {
            ++at;
            continue;
        }
        // Anything after the bracket, even a space or a semicolon, makes the text unreadable.
        return at + 1 == text.size() && text[at] == ')';
    }
}

std::string placeholders(std::size_t n)
{
    // A count of 3 gives "?,?,?" and 0 gives an empty text.
    std::string p;
    for (std::size_t i = 0; i < n; ++i)
        p += i ? ",?" : "?";
    return p;
}

} // namespace

bool DeviceSettingSelection::ReadNames(const std::string& text, std::size_t at, std::vector<std::string>& names)
{
    return readNames(text, at, names);
}

std::string DeviceSettingSelection::Placeholders(std::size_t count) { return placeholders(count); }

const std::string& DeviceSettingSelection::DeviceNamesText()
{
    static const std::string text = "SELECT devicename, subtype FROM devicesetting";
    return text;
}

std::string DeviceSettingSelection::Quote(const std::string& text)
{
    // The name O'Hare becomes 'O''Hare', which readNames turns back into O'Hare.
    std::string q = "'";
    for (char c : text) {
        q += c;
        if (c == '\'')
            q += '\'';
    }
    return q + "'";
}

std::string DeviceSettingSelection::Settings(int group, const std::vector<std::string>& names)
{
    // Group -1 stands for the settings without a group join, so it is never written as a number
    // into the group form.
    if (group == -1)
        return kSettingsHead + quotedList(names) + ")";
    return kGroupHead + std::to_string(group) + kGroupMiddle + quotedList(names) + ")";
}

std::string DeviceSettingSelection::SubTypes(const std::vector<std::string>& names)
{
    return kSubTypesHead + quotedList(names) + ")";
}

DeviceSettingSelection::Form DeviceSettingSelection::Parse(const std::string& text, int& group,
                                                           std::vector<std::string>& names)
{
    // The group stays -1 unless a group form is read completely. After a refusal names may still
    // hold those read before the bad place, so the results count only when the form is not None.
    group = -1;
    names.clear();
    if (text == DeviceNamesText())
        return Form::DeviceNames;
    if (text.starts_with(kSettingsHead))
        return readNames(text, kSettingsHead.size(), names) ? Form::Settings : Form::None;
    if (text.starts_with(kSubTypesHead))
        return readNames(text, kSubTypesHead.size(), names) ? Form::SubTypes : Form::None;
    if (!text.starts_with(kGroupHead))
        return Form::None;
    std::size_t at = kGroupHead.size();
    std::size_t end = at;
    if (end < text.size() && text[end] == '-')
        ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    // No characters or more than ten are refused before conversion. 2147483647 just fits;
    // 9999999999 fits as well and is stopped by the range test below. A lone "-" converts to 0 and
    // fails the comparison with "0".
    if (end == at || end - at > 10)
        return Form::None;
    errno = 0;
    const long long value = std::strtoll(text.c_str() + at, nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return Form::None;
    // The group as Settings writes it: no leading zeros, no "-0", and never
    // -1, which has a form of its own.
    if (value == -1 || text.compare(at, end - at, std::to_string(value)) != 0)
        return Form::None;
    // The scan leaves end at or before the end of the text, so this comparison is valid even when
    // nothing follows the number.
    if (text.compare(end, kGroupMiddle.size(), kGroupMiddle) != 0)
        return Form::None;
    if (!readNames(text, end + kGroupMiddle.size(), names))
        return Form::None;
    group = static_cast<int>(value);
    return Form::GroupSettings;
}

std::string DeviceSettingSelection::Statement(Form form, int group, const std::vector<std::string>& names,
                                              std::vector<CAdoValue>& params)
{
    // The values must follow the order of the question marks. Group 4 with r1 and r2 gives
    // "groupid = ?" and "IN (?,?)" with the values 4, r1, r2, which is why the group is pushed
    // first.
    params.clear();
    switch (form) {
    case Form::DeviceNames:
        return DeviceNamesText();
    case Form::Settings:
        params.assign(names.begin(), names.end());
        return "SELECT * FROM devicesetting WHERE devicename IN (" + placeholders(names.size()) + ")";
    case Form::SubTypes:
        params.assign(names.begin(), names.end());
        return "SELECT subtype FROM devicesetting WHERE devicename IN (" + placeholders(names.size()) + ")";
    case Form::GroupSettings:
        params.push_back(group);
        params.insert(params.end(), names.begin(), names.end());
        return std::string("SELECT ") + kDevicePart +
               " FROM devicesetting INNER JOIN devicesettingsub ON devicesetting.devicename = "
               "devicesettingsub.devicename WHERE devicesettingsub.groupid = ? AND devicesetting.devicename IN (" +
               placeholders(names.size()) + ")";
    case Form::None:
        break;
    }
    // None yields an empty statement and no values.
    return std::string();
}

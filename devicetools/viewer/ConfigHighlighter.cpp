/*
 * Colours configuration text line by line from one ordered table of patterns. highlightBlock
 * applies the rules in turn, and setFormat replaces what an earlier rule set, so table order
 * decides overlaps. RoleAt walks the same table and keeps the last hit, which makes its answer
 * agree with the colours on screen; a change to one walk has to be made in the other.
 */
#include "devicetools/viewer/ConfigHighlighter.h"

#include <QFont>

// The document becomes the owner of the highlighter and deletes it.
ConfigHighlighter::ConfigHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

// The table is built on first use and shared by all highlighters. In "ip access-list extended X"
// the keyword rule takes "ip", then the section rule takes "ip access-list" over it. In "no
// shutdown" just "no" is coloured, since keywords match at the start of a line. The patterns are
// case-sensitive.
const std::vector<ConfigHighlighter::Rule>& ConfigHighlighter::Rules()
{
    // Later rules win where they overlap: a comment line is coloured whole last.
    static const std::vector<Rule> rules = {
        {QRegularExpression(QStringLiteral("^\\s*(hostname|version|enable|service|username|snmp-server|"
                                           "spanning-tree|vtp|logging|ntp|banner|nameif|security-level|"
                                           "switchport|shutdown|description|speed|duplex|network|neighbor|"
                                           "permit|deny|ip|ipv6|route|passive-interface)\\b")),
         Role::Keyword},
        {QRegularExpression(QStringLiteral("\\b(?:[A-Za-z-]*Ethernet|Serial|Loopback|Vlan|Tunnel|Port-channel|"
                                           "Fa|Gi|Te|Se|Lo|Po)\\s?\\d+(?:/\\d+)*(?:\\.\\d+)?\\b")),
         Role::Interface},
        {QRegularExpression(QStringLiteral("\\b(?:\\d{1,3}\\.){3}\\d{1,3}(?:/\\d{1,2})?\\b")), Role::Address},
        {QRegularExpression(QStringLiteral("^no\\b|^\\s+no\\b")), Role::Negation},
        {QRegularExpression(QStringLiteral("^(interface|router|vlan|line|ip access-list|access-list|"
                                           "class-map|policy-map|route-map|object-group)\\b")),
         Role::Section},
        {QRegularExpression(QStringLiteral("^\\s*[!#].*$")), Role::Comment},
    };
    return rules;
}

// There is no default case, so a new role without its own case would come out as plain text.
QTextCharFormat ConfigHighlighter::FormatOf(Role role)
{
    QTextCharFormat format;
    switch (role) {
    case Role::Comment:
        format.setForeground(QColor(0x6a, 0x8a, 0x35));
        break;
    case Role::Section:
        format.setForeground(QColor(0x00, 0x33, 0x99));
        format.setFontWeight(QFont::Bold);
        break;
    case Role::Negation:
        format.setForeground(QColor(0xb0, 0x20, 0x20));
        break;
    case Role::Address:
        format.setForeground(QColor(0x80, 0x00, 0x80));
        break;
    case Role::Interface:
        format.setForeground(QColor(0x00, 0x70, 0x70));
        break;
    case Role::Keyword:
        format.setForeground(QColor(0x00, 0x00, 0xc0));
        break;
    }
    return format;
}

int ConfigHighlighter::RoleAt(const QString& line, int position)
{
    int role = -1;
    for (const Rule& rule : Rules()) {
        auto matches = rule.pattern.globalMatch(line);
        while (matches.hasNext()) {
            const auto m = matches.next();
            // The end is exclusive: for "no shutdown" positions 0 and 1 give Negation and position
            // 2 gives -1.
            if (position >= m.capturedStart() && position < m.capturedEnd())
                role = static_cast<int>(rule.role);
        }
    }
    return role;
}

// No block state is carried over, so the colours of a line depend on that line alone.
void ConfigHighlighter::highlightBlock(const QString& text)
{
    for (const Rule& rule : Rules()) {
        auto matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto m = matches.next();
            setFormat(m.capturedStart(), m.capturedLength(), FormatOf(rule.role));
        }
    }
}

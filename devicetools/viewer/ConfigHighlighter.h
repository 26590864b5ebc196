#pragma once
// Syntax colours for the configuration texts the configuration parser reads (IOS-style routers,
// switches and firewalls): comment lines, section heads (interface, router, vlan, access lists,
// line), the "no" form, addresses and masks, and interface names.
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

class ConfigHighlighter : public QSyntaxHighlighter {
public:
    enum class Role { Comment, Section, Negation, Address, Interface, Keyword };

    explicit ConfigHighlighter(QTextDocument* document);

    // The role the highlighter gives the character at position of a line (for tests and tips);
    // -1 when the character keeps the plain format.
    static int RoleAt(const QString& line, int position);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        Role role;
    };
    static const std::vector<Rule>& Rules();
    static QTextCharFormat FormatOf(Role role);
};

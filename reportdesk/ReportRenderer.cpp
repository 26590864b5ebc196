/*
 * Sorts a report file into HTML, plain text or XML by its extension and first visible character,
 * and runs XML that names a stylesheet through libxslt. Render parses the text once to find the
 * stylesheet's name, then hands the same text to Transform, which parses it again for the
 * transform itself. Failures on the way come back as a message above the escaped source text. The
 * functions that use libxml2 call setUpOnce first and hold an ErrorScope while they work.
 * IsAnalysisSummary stands apart and streams a file only as far as its root element.
 */
#include "reportdesk/ReportRenderer.h"

#include "outside/basekit/QXFileSystem.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <log4cpp/Category.hh>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

log4cpp::Category& log() { return log4cpp::Category::getInstance("reportdesk"); }

// Shared by report, stylesheet and reader. NONET refuses network fetches; XML_PARSE_NOENT and
// XML_PARSE_DTDLOAD are left out, and adding either would let a document pull in other files.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// libxml2 and libxslt report through one generic handler; each render collects into its own text.
thread_local std::string* t_errors = nullptr;

// The libraries may deliver one message in several calls, so the pieces are joined without a
// separator.
void collectError(void*, const char* format, ...)
{
    // The handler stays installed after a scope ends; what arrives then has no target and is
    // dropped.
    if (!t_errors)
        return;
    // A piece longer than 1023 characters is cut here.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    *t_errors += buffer;
}

// Directs this thread's library messages into the given string until the scope ends, then gives
// the target back to the enclosing scope, so scopes may nest. The string must outlive the scope.
class ErrorScope {
public:
    explicit ErrorScope(std::string& errors) : m_outer(t_errors)
    {
        t_errors = &errors;
        // Installed by each scope, as a threaded libxml2 keeps this handler per thread.
        xmlSetGenericErrorFunc(nullptr, collectError);
        xsltSetGenericErrorFunc(nullptr, collectError);
    }
    ~ErrorScope() { t_errors = m_outer; }

private:
    std::string* m_outer;
};

void setUpOnce()
{
    // A thread that arrives during the first call waits until it is done, so none parses with a
    // half-made setup.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // Also guards the stylesheet's own imports and includes, which use the default.
        xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
        // Reading files gets no entry here: imports, includes and document() depend on it.
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetDefaultSecurityPrefs(prefs); // kept for the process's life
    });
}

// These deleters let each early return in Transform free what was made so far.
struct DocFree {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct StyleFree {
    void operator()(xsltStylesheetPtr s) const { xsltFreeStylesheet(s); }
};
struct ContextFree {
    void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// An empty file counts as read and gives empty text; false means it could not be opened or a read
// broke off.
bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

std::string lower(std::string s)
{
    // The cast matters: tolower is undefined for a negative char, such as a UTF-8 byte where char
    // is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of name="..." (or '...') in a processing instruction's data.
std::string pseudoAttribute(const std::string& data, const std::string& name)
{
    // With data type="text/xsl" href="a.xsl" and name href, pos is 16, the equals sign is at 20
    // and the quotes at 21 and 27, so the 5 characters from 22 are returned.
    std::size_t pos = 0;
    while ((pos = data.find(name, pos)) != std::string::npos) {
        // A match inside a longer word, such as xhref, is not the attribute.
        const bool starts = pos == 0 || std::isspace(static_cast<unsigned char>(data[pos - 1]));
        std::size_t at = pos + name.size();
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at])))
            ++at;
        if (starts && at < data.size() && data[at] == '=') {
            ++at;
            while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at])))
                ++at;
            if (at < data.size() && (data[at] == '"' || data[at] == '\'')) {
                const std::size_t end = data.find(data[at], at + 1);
                if (end != std::string::npos)
                    return data.substr(at + 1, end - at - 1);
            }
        }
        pos += name.size();
    }
    // A missing attribute and an empty value look the same to the caller.
    return {};
}

// The href of the document's first xml-stylesheet instruction of an XSL type; empty when none.
std::string stylesheetHref(xmlDocPtr doc)
{
    for (xmlNodePtr n = doc->children; n; n = n->next) {
        if (n->type != XML_PI_NODE || !n->name || xmlStrcmp(n->name, BAD_CAST "xml-stylesheet") != 0)
            continue;
        const std::string data = n->content ? reinterpret_cast<const char*>(n->content) : "";
        const std::string type = lower(pseudoAttribute(data, "type"));
        // An instruction without a type is accepted; one for text/css is passed over and the
        // search goes on.
        if (!type.empty() && type != "text/xsl" && type != "application/xslt+xml" && type != "text/xml" &&
            type != "application/xml")
            continue;
        // The first match decides: if it has no href, later instructions are not tried.
        return pseudoAttribute(data, "href");
    }
    return {};
}

std::string escapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // One pass over the input, so the ampersand of an added entity is not escaped again: a<b
    // becomes a&lt;b.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string trimmed(std::string s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    return s;
}

// Both texts can hold content from the report file, so both are escaped before they join the
// markup.
RenderedReport plainWithMessage(const std::string& text, const std::string& message)
{
    RenderedReport r;
    r.html = true;
    r.message = message;
    r.text = "<p><b>" + escapeHtml(message) + "</b></p><pre>" + escapeHtml(text) + "</pre>";
    return r;
}

// Refusing both slashes and the colon keeps out folders, drive names and URLs. It also protects
// the path join in Render, where an absolute name would replace the folder before it.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find(':') == std::string::npos;
}

} // namespace

// error is written only on failure and not cleared on success, so callers pass it in empty. An
// empty return with an empty error is a transform that produced nothing.
std::string ReportRenderer::Transform(const std::string& xml, const std::string& documentUrl,
                                      const std::string& stylesheetPath, std::string& error)
{
    setUpOnce();
    std::string errors;
    const ErrorScope scope(errors);

    // documentUrl becomes the document's base, against which relative references are resolved.
    Doc doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), documentUrl.c_str(), nullptr,
                          kParseOptions));
    if (!doc) {
        error = "the report is no well-formed XML. " + trimmed(errors);
        return {};
    }
    Doc styleDoc(xmlReadFile(stylesheetPath.c_str(), nullptr, kParseOptions));
    if (!styleDoc) {
        error = "the stylesheet " + stylesheetPath + " cannot be read. " + trimmed(errors);
        return {};
    }
    // The stylesheet takes its document over once parsed.
    std::unique_ptr<xsltStylesheet, StyleFree> style(xsltParseStylesheetDoc(styleDoc.get()));
    if (!style) {
        error = "the stylesheet " + stylesheetPath + " is not valid. " + trimmed(errors);
        return {};
    }
    // Not earlier: while parsing can still fail, styleDoc must free the document. Without the
    // release it would be freed twice.
    styleDoc.release();

    // Declared after doc and style, which it points to, so that it is freed before them.
    std::unique_ptr<xsltTransformContext, ContextFree> context(xsltNewTransformContext(style.get(), doc.get()));
    if (!context) {
        error = "the transform cannot start.";
        return {};
    }
    xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), context.get());
    Doc result(xsltApplyStylesheetUser(style.get(), doc.get(), nullptr, nullptr, nullptr, context.get()));
    // A result tree can exist although the transform met an error or was stopped by xsl:message
    // with terminate="yes", so the state is checked too.
    if (!result || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED) {
        error = "the transform failed. " + trimmed(errors);
        return {};
    }
    xmlChar* out = nullptr;
    int length = 0;
    // Unlike a plain dump of the tree, this follows the stylesheet's xsl:output settings.
    if (xsltSaveResultToString(&out, &length, result.get(), style.get()) != 0) {
        error = "the transform's result cannot be written.";
        return {};
    }
    std::string html = out ? std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length))
                           : std::string();
    xmlFree(out);
    return html;
}

RenderedReport ReportRenderer::Render(const std::string& path)
{
    RenderedReport r;
    std::string text;
    if (path.empty() || !readFile(path, text)) {
        r.html = true;
        r.message = "The report file " + path + " cannot be read.";
        r.text = "<p><b>" + escapeHtml(r.message) + "</b></p>";
        log().warn(r.message);
        return r;
    }
    const std::string ext = lower(fs::path(path).extension().string());
    if (ext == ".htm" || ext == ".html") {
        r.html = true;
        r.text = std::move(text);
        return r;
    }
    // Steps over blanks and the bytes of a UTF-8 byte order mark: with a mark before the first
    // tag, first is 3. Text that does not open with '<' is never parsed.
    const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string::npos || text[first] != '<') {
        r.text = std::move(text);
        return r;
    }

    setUpOnce();
    std::string href;
    {
        // The block frees this tree and ends its error scope before Transform sets up its own.
        std::string errors;
        const ErrorScope scope(errors);
        Doc doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), path.c_str(), nullptr, kParseOptions));
        if (!doc) {
            r = plainWithMessage(text, "The report is no well-formed XML and is shown as plain text. " +
                                           trimmed(errors));
            log().warn(path + ": " + r.message);
            return r;
        }
        href = stylesheetHref(doc.get());
        if (href.empty()) {
            xmlNodePtr root = xmlDocGetRootElement(doc.get());
            // XHTML saved under another extension is still shown as HTML; other XML without a
            // stylesheet stays plain text, with no message.
            if (root && root->name && lower(reinterpret_cast<const char*>(root->name)) == "html") {
                r.html = true;
                r.text = std::move(text);
            } else {
                r.text = std::move(text);
            }
            return r;
        }
    }

    const std::string shown = "The report is shown as plain XML: ";
    if (!isPlainFileName(href)) {
        r = plainWithMessage(text, shown + "its stylesheet \"" + href + "\" lies outside the report's folder.");
        log().warn(path + ": " + r.message);
        return r;
    }
    std::error_code ec;
    fs::path stylesheet = fs::path(path).parent_path() / href;
    // With ec a failed lookup yields false instead of an exception, so the search moves on to the
    // resource folder.
    if (!fs::is_regular_file(stylesheet, ec))
        stylesheet = fs::path(QXFileSystem::GetSystemResourceFolder()) / "analysis" / href;
    if (!fs::is_regular_file(stylesheet, ec)) {
        r = plainWithMessage(text, shown + "its stylesheet \"" + href + "\" cannot be found.");
        log().warn(path + ": " + r.message);
        return r;
    }
    std::string error;
    std::string html = Transform(text, path, stylesheet.string(), error);
    // Both tests are needed: a stylesheet may rightly produce nothing, and that is shown as an
    // empty page.
    if (html.empty() && !error.empty()) {
        r = plainWithMessage(text, shown + error);
        log().warn(path + ": " + r.message);
        return r;
    }
    r.html = true;
    r.text = std::move(html);
    return r;
}

bool ReportRenderer::IsAnalysisSummary(const std::string& path)
{
    if (lower(fs::path(path).extension().string()) != ".xml")
        return false;
    setUpOnce();
    std::string errors;
    const ErrorScope scope(errors);
    xmlTextReaderPtr reader = xmlReaderForFile(path.c_str(), nullptr, kParseOptions);
    if (!reader)
        return false;
    bool summary = false;
    // Only up to the root element: the rest of the file is not read.
    while (xmlTextReaderRead(reader) == 1) {
        // Comments, instructions and a DOCTYPE ahead of the root are passed over. The local name
        // ignores a namespace prefix, and its case counts.
        if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT) {
            const xmlChar* name = xmlTextReaderConstLocalName(reader);
            summary = name && xmlStrcmp(name, BAD_CAST "summary") == 0;
            break;
        }
    }
    xmlFreeTextReader(reader);
    return summary;
}

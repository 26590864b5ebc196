/*
 * Checks an already parsed pugixml document in two passes: the top-level nodes first, then the
 * attributes of each element below the document element. The first problem found ends the check
 * and is described in why, which is left alone on success.
 */
#include "outside/basekit/XmlWellFormed.h"

#include <cstring>
#include <set>

namespace {

bool attributesUnique(const pugi::xml_node& root, std::string& why)
{
    // iterative walk: deep documents must not exhaust the stack
    for (pugi::xml_node n = root; n;) {
        // Fewer than two attributes cannot repeat a name, so the set is built only where it is
        // needed.
        if (n.type() == pugi::node_element && n.first_attribute() && n.first_attribute().next_attribute()) {
            std::set<std::string> seen;
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                if (!seen.insert(a.name()).second) {
                    why = std::string("attribute ") + a.name() + " given twice in " + n.name();
                    return false;
                }
            }
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        // The climb has come back to root, so its whole subtree is done; going on would walk into
        // root's own siblings.
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return true;
}

} // namespace

bool IsXmlWellFormed(const pugi::xml_document& doc, std::string& why)
{
    int elements = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            // The two lengths are equal only when the text is all white space, which is allowed
            // between top-level nodes.
            if (std::strspn(n.value(), " \t\r\n") != std::strlen(n.value())) {
                why = "text outside the document element";
                return false;
            }
            break;
        default:
            break;
        }
    }
    if (elements != 1) {
        why = elements == 0 ? "no document element" : "more than one document element";
        return false;
    }
    return attributesUnique(doc.document_element(), why);
}

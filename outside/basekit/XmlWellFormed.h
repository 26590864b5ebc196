#pragma once
// What pugixml lets pass but a conforming parser refuses: more than one
// document element, text outside it, and an attribute given twice.
#include <pugixml.hpp>

#include <string>

// True when doc is one well-formed document; otherwise why says what is wrong.
bool IsXmlWellFormed(const pugi::xml_document& doc, std::string& why);

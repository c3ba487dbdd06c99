// XML read through expat, by elements' local names: the sheets' own
// documents use their standard prefixes, but nothing requires them to.
#pragma once

#include <string>
#include <string_view>

namespace wordlist {

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // attributes: expat's list of names and values, names as
    // "namespace|local" or "local".
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// False when the document is not well formed or declares a document type
// (entities are no part of a sheet, and could expand without end).
bool ParseXml(std::string_view document, XmlHandler& handler);

// A name without its namespace.
std::string_view LocalName(std::string_view name);

// The value of the attribute with that local name, or nullptr.
const char* Attribute(const char** attributes, std::string_view local);

}  // namespace wordlist

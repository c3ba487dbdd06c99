/*
 * Runs expat over a document in memory and passes its events to an XmlHandler. ParseXml owns the
 * parser, and a Context on its stack carries the handler through expat's user data to the
 * callbacks. LocalName and Attribute let handlers match names whatever their namespace.
 */
#include "xml.h"

#include <expat.h>

namespace wordlist {

namespace {

struct Context {
    XmlHandler& handler;
    XML_Parser parser;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<Context*>(data)->handler.Start(name, attributes);
}

void OnEnd(void* data, const XML_Char* name) { static_cast<Context*>(data)->handler.End(name); }

void OnText(void* data, const XML_Char* text, int length)
{
    static_cast<Context*>(data)->handler.Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    // Stopping makes XML_Parse report an error, so ParseXml returns false.
    XML_StopParser(static_cast<Context*>(data)->parser, XML_FALSE);
}

}  // namespace

std::string_view LocalName(std::string_view name)
{
    // The last bar counts, since a namespace may contain one itself but a local name cannot.
    const std::size_t bar = name.rfind('|');
    return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

const char* Attribute(const char** attributes, std::string_view local)
{
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2)
        if (LocalName(attributes[i]) == local)
            return attributes[i + 1];
    return nullptr;
}

bool ParseXml(std::string_view document, XmlHandler& handler)
{
    XML_Parser parser = XML_ParserCreateNS("UTF-8", '|');
    if (parser == nullptr)
        return false;
    Context context{handler, parser};
    XML_SetUserData(parser, &context);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
    bool ok = true;
    // In pieces: expat takes an int length.
    constexpr std::size_t kPiece = 1u << 20;
    // An empty document still gets one final, empty call, which expat rejects for having no
    // element. A document of exactly kPiece bytes is sent in one call, already marked as last.
    for (std::size_t i = 0; ok; i += kPiece) {
        const bool last = i + kPiece >= document.size();
        const std::string_view piece = document.substr(i < document.size() ? i : document.size(), kPiece);
        ok = XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), last) == XML_STATUS_OK;
        if (last)
            break;
    }
    XML_ParserFree(parser);
    return ok;
}

}  // namespace wordlist

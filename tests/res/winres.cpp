/*
 * Takes compiled Windows resources apart for the tests. ReadRes cuts a .res file into entries,
 * FindRes picks one by its numeric type and name, and the entry's data then goes to the reader for
 * its kind: dialog template, string block or version record. These readers take their numbers and
 * texts through Cursor, which throws when a read would pass its end, so truncated data ends in an
 * exception. Version records are nested, so they are first read into a tree of offsets and then
 * gathered from the same bytes. Text leaves here as UTF-8.
 */
#include "winres.h"

#include <cctype>
#include <ostream>
#include <stdexcept>

namespace {

// A little-endian reader over part of a string. It keeps a reference to the bytes, so the string
// must outlive it. Positions count from the start of the string, not from where the reader began.
class Cursor {
public:
    Cursor(const std::string& bytes, std::size_t at, std::size_t end) : m_bytes(bytes), m_at(at), m_end(end) {}

    std::uint32_t U8()
    {
        if (m_at >= m_end)
            throw std::runtime_error("read past the end at " + std::to_string(m_at));
        return static_cast<unsigned char>(m_bytes[m_at++]);
    }
    std::uint32_t U16()
    {
        // The low half is read in a statement of its own, since the operands of | may be evaluated
        // in either order. Bytes 34 12 give 0x1234.
        const std::uint32_t lo = U8();
        return lo | U8() << 8;
    }
    std::uint32_t U32()
    {
        const std::uint32_t lo = U16();
        return lo | U16() << 16;
    }
    int S16() { return static_cast<std::int16_t>(U16()); }
    // Reads up to and including the terminating NUL, which is left out of the result. Without one
    // the read runs into the end and throws.
    std::u16string Wide()
    {
        std::u16string text;
        for (std::uint32_t c = U16(); c != 0; c = U16())
            text.push_back(static_cast<char16_t>(c));
        return text;
    }
    // A number after 0xFFFF, or a NUL-terminated text; 0x0000 alone is none.
    ResId IdOrText()
    {
        const std::size_t start = m_at;
        const std::uint32_t first = U16();
        if (first == 0xFFFF)
            return ResId::Of(static_cast<int>(U16()));
        // The unit just read was the text's first character, or its terminator, so it is read
        // again as text.
        m_at = start;
        return ResId{-1, Utf16ToUtf8(Wide())};
    }
    // Rounds the position up to a multiple of four: 5 becomes 8, and 8 stays. Neither this nor
    // Skip checks the end; the next read does.
    void Align4() { m_at = (m_at + 3) & ~std::size_t{3}; }
    void Skip(std::size_t n) { m_at += n; }
    std::size_t At() const { return m_at; }

private:
    const std::string& m_bytes;
    std::size_t m_at;
    std::size_t m_end;
};

// Templates store the standard control classes as the numbers 0x80 to 0x85. Classes given by name
// are lowered, as Windows ignores case in them, so either form yields the same string.
std::string ClassName(const ResId& id)
{
    switch (id.number) {
    case 0x80: return "button";
    case 0x81: return "edit";
    case 0x82: return "static";
    case 0x83: return "listbox";
    case 0x84: return "scrollbar";
    case 0x85: return "combobox";
    case -1: break;
    default: return "#" + std::to_string(id.number);
    }
    std::string lower = id.text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string TextOf(const ResId& id)
{
    return id.number >= 0 ? "#" + std::to_string(id.number) : id.text;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const DialogItem& item)
{
    // std::hex stays set on the stream, so std::dec restores it for whatever the caller prints
    // next.
    return out << "{" << item.id << ", " << item.windowClass << ", \"" << item.text << "\", " << item.x << ","
               << item.y << " " << item.cx << "x" << item.cy << ", style 0x" << std::hex << item.style
               << ", ex 0x" << item.exStyle << std::dec << "}";
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits; U+3042 becomes E3 81 82.
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<ResEntry> ReadRes(const std::string& bytes)
{
    std::vector<ResEntry> entries;
    std::size_t at = 0;
    while (at < bytes.size()) {
        Cursor in(bytes, at, bytes.size());
        const std::uint32_t dataSize = in.U32();
        const std::uint32_t headerSize = in.U32();
        ResEntry entry;
        entry.type = in.IdOrText();
        entry.name = in.IdOrText();
        in.Align4();
        in.U32();  // data version
        in.U16();  // memory flags
        entry.language = static_cast<int>(in.U16());
        // The 8 bytes are the entry's version and characteristics, which are not read. With
        // numeric type and name the cursor stands 24 bytes into the entry, and the header size is
        // 32.
        if (in.At() + 8 != at + headerSize)
            throw std::runtime_error("resource header size does not add up");
        const std::size_t data = at + headerSize;
        if (data + dataSize > bytes.size())
            throw std::runtime_error("resource data past the end of the file");
        entry.data = bytes.substr(data, dataSize);
        // The file opens with an empty entry of type 0.
        if (!(entry.type.number == 0 && dataSize == 0))
            entries.push_back(std::move(entry));
        // Entries start on 4-byte boundaries, but dataSize leaves the padding out: data ending at
        // 37 is followed by an entry at 40.
        at = (data + dataSize + 3) & ~std::size_t{3};
    }
    return entries;
}

// Returns the first match whatever its language, or null. The pointer is into the given vector and
// lasts only while that is unchanged. Entries named by text have number -1.
const ResEntry* FindRes(const std::vector<ResEntry>& entries, int type, int name)
{
    for (const ResEntry& e : entries) {
        if (e.type.number == type && e.name.number == name)
            return &e;
    }
    return nullptr;
}

Dialog ReadDialogEx(const std::string& data)
{
    Cursor in(data, 0, data.size());
    // An extended template opens with version 1 and the mark 0xFFFF.
    if (in.U16() != 1 || in.U16() != 0xFFFF)
        throw std::runtime_error("not an extended dialog template");
    Dialog dlg;
    in.U32();  // help id
    dlg.exStyle = in.U32();
    dlg.style = in.U32();
    const std::uint32_t count = in.U16();
    dlg.x = in.S16();
    dlg.y = in.S16();
    dlg.cx = in.S16();
    dlg.cy = in.S16();
    dlg.menu = TextOf(in.IdOrText());
    // Not kept, but it has to be read to reach the title, whose position depends on its length.
    in.IdOrText();  // window class
    dlg.title = Utf16ToUtf8(in.Wide());
    constexpr std::uint32_t kSetFont = 0x40;
    // The font fields exist only with this style bit; reading them without it would eat into the
    // first control.
    if (dlg.style & kSetFont) {
        dlg.pointSize = static_cast<int>(in.U16());
        dlg.weight = static_cast<int>(in.U16());
        dlg.italic = static_cast<int>(in.U8());
        dlg.charset = static_cast<int>(in.U8());
        dlg.typeface = Utf16ToUtf8(in.Wide());
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        in.Align4();
        DialogItem item;
        in.U32();  // help id
        item.exStyle = in.U32();
        item.style = in.U32();
        item.x = in.S16();
        item.y = in.S16();
        item.cx = in.S16();
        item.cy = in.S16();
        // Ids take 32 bits in an extended template; 0xFFFFFFFF, the usual id of static controls,
        // comes out as -1.
        item.id = static_cast<std::int32_t>(in.U32());
        item.windowClass = ClassName(in.IdOrText());
        item.text = TextOf(in.IdOrText());
        in.Skip(in.U16());  // creation data
        dlg.items.push_back(std::move(item));
    }
    return dlg;
}

std::vector<std::string> ReadStringBlock(const std::string& data)
{
    Cursor in(data, 0, data.size());
    std::vector<std::string> strings;
    for (int i = 0; i < 16; ++i) {
        std::u16string text;
        // Each string is a count of UTF-16 units followed by that many units, without a NUL. An
        // unused id is just a zero count.
        for (std::uint32_t n = in.U16(); n > 0; --n)
            text.push_back(static_cast<char16_t>(in.U16()));
        strings.push_back(Utf16ToUtf8(text));
    }
    return strings;
}

namespace {

// One block of a version record. The value is kept as an offset and size in the record's data, not
// as a copy.
struct Node {
    std::string key;
    std::size_t valueAt = 0;
    std::size_t valueSize = 0;  // bytes
    std::vector<Node> children;
};

Node ReadNode(const std::string& data, std::size_t at)
{
    Cursor in(data, at, data.size());
    const std::size_t length = in.U16();
    const std::size_t valueLength = in.U16();
    const std::uint32_t type = in.U16();
    Node node;
    node.key = Utf16ToUtf8(in.Wide());
    in.Align4();
    node.valueAt = in.At();
    // Type 1 marks a text value, whose length is counted in 16-bit units; other values are counted
    // in bytes.
    node.valueSize = type == 1 ? valueLength * 2 : valueLength;
    const std::size_t end = at + length;
    // A zero length must be refused here, or the loop below would come back to the same child
    // forever.
    if (length == 0 || end > data.size())
        throw std::runtime_error("version node length out of range");
    std::size_t child = (node.valueAt + node.valueSize + 3) & ~std::size_t{3};
    while (child < end) {
        node.children.push_back(ReadNode(data, child));
        Cursor len(data, child, data.size());
        // A node's length leaves out the padding behind it: a child at 92 of length 50 ends at
        // 142, and the next starts at 144.
        child = (child + len.U16() + 3) & ~std::size_t{3};
    }
    return node;
}

}  // namespace

VersionInfo ReadVersionInfo(const std::string& data)
{
    const Node root = ReadNode(data, 0);
    // The fixed part of the record is 13 fields of 4 bytes, hence 52.
    if (root.key != "VS_VERSION_INFO" || root.valueSize != 52)
        throw std::runtime_error("not a version record");
    Cursor fixed(data, root.valueAt, root.valueAt + root.valueSize);
    if (fixed.U32() != 0xFEEF04BD)
        throw std::runtime_error("no fixed file info signature");
    VersionInfo info;
    // Fields that are not kept are still read, because each read moves the cursor to the next one.
    fixed.U32();  // structure version
    info.fileVersionMs = fixed.U32();
    info.fileVersionLs = fixed.U32();
    info.productVersionMs = fixed.U32();
    info.productVersionLs = fixed.U32();
    fixed.U32();  // flags mask
    fixed.U32();  // flags
    fixed.U32();  // os
    info.fileType = fixed.U32();
    for (const Node& part : root.children) {
        if (part.key == "StringFileInfo") {
            // The tree has three levels here: StringFileInfo, a block per language and code page,
            // and the strings in it.
            for (const Node& block : part.children) {
                for (const Node& value : block.children) {
                    Cursor text(data, value.valueAt, value.valueAt + value.valueSize);
                    // An empty value has no bytes, not even a NUL, so reading it as text would
                    // throw.
                    info.strings[block.key][value.key] = value.valueSize == 0 ? "" : Utf16ToUtf8(text.Wide());
                }
            }
        } else if (part.key == "VarFileInfo") {
            for (const Node& var : part.children) {
                Cursor words(data, var.valueAt, var.valueAt + var.valueSize);
                // A Translation value may list several 4-byte pairs; a remainder shorter than that
                // is ignored.
                for (std::size_t n = 0; n + 4 <= var.valueSize; n += 4)
                    info.translations.push_back(words.U32());
            }
        }
    }
    return info;
}

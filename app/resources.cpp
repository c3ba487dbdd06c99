#include "resources.h"

#include "res/resource.h"

namespace fw {

std::string LoadString(int nId)
{
    // "バージョン情報 Yorvex(&A)..."
    if (nId == IDS_ABOUTBOX)
        return "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8f\xee\x95\xf1 Yorvex(&A)...";
    return {};
}

wxBitmap LoadBitmap(int /*nId*/) { return wxBitmap(); }

wxIcon LoadAppIcon() { return wxIcon(); }

wxIconBundle LoadAppIcons() { return wxIconBundle(); }

}  // namespace fw

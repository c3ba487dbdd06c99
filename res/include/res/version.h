// The program's version record and the About box's two lines. Plain macros:
// res/yorvex.rc includes this file for its version record and About box
// template, ui/templates.cpp for the About box of every build.
#pragma once

#define YORVEX_VERSION_MAJOR 1
#define YORVEX_VERSION_MINOR 0
#define YORVEX_VERSION_PATCH 0
#define YORVEX_VERSION_BUILD 1

// As the resource compiler wants them: four numbers, and the same as text.
#define YORVEX_FILEVERSION 1, 0, 0, 1
#define YORVEX_FILEVERSION_TEXT "1.0.0.1"
#define YORVEX_PRODUCTVERSION 1, 0, 0, 1
#define YORVEX_PRODUCTVERSION_TEXT "1.0.0.1"

#define YORVEX_INTERNAL_NAME "Yorvex.exe"
#define YORVEX_ORIGINAL_FILENAME "Yorvex.exe"

// Plain ASCII, so that they read the same in every code page.
#define YORVEX_COMPANY_NAME "Yorvex Project"
#define YORVEX_FILE_DESCRIPTION "Mojitsugi - English word chain for Japanese learners"
#define YORVEX_LEGAL_COPYRIGHT "Copyright (C) 2026 Yorvex Project"
#define YORVEX_PRODUCT_NAME "Mojitsugi (Yorvex)"

// The About box's two lines; each fits the 119 dialog units of its label.
#define YORVEX_ABOUT_FIRST_LINE "Yorvex Version 1.0"
#define YORVEX_ABOUT_SECOND_LINE "Copyright (C) 2026 Yorvex"

// Japanese, code page 932: the block "041103a4" and its translation entry.
#define YORVEX_VERSION_LANGUAGE 0x0411
#define YORVEX_VERSION_CODEPAGE 932
#define YORVEX_VERSION_BLOCK "041103a4"

// Resource ids of the program: dialog templates, controls, pictures, icon,
// string and the system-menu command. Plain macros, so that a Windows
// resource script can include this file too.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_YORVEX_DIALOG 102
#define IDB_TITLE 134
#define IDB_FOOT_LEFT 135
#define IDB_FOOT_RIGHT 136
#define IDR_MAINFRAME 141

#define IDC_YOU 1000
#define IDC_PC 1001
#define IDC_MEANING 1002
#define IDC_SCORE 1003
#define IDC_DECIDE 1004
#define IDC_TRANSLATE 1005
#define IDC_LOG 1006
#define IDC_NEXT 1008
#define IDC_HIGHSCORE 1009

#define IDM_ABOUTBOX 0x0010

#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

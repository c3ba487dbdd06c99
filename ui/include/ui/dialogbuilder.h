// Creates the controls of a dialog template on a wxDialog.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "toolkit/toolkit.h"
#include "ui/templates.h"

namespace ui {

inline const wxColour kLabelColour(100, 255, 100);

// Sets the template's font and client size on the dialog and creates every
// control in template order, so the focus order follows the template.
// Returns the controls in that order.
std::vector<wxWindow*> BuildDialog(wxDialog& dialog, const tmpl::Dialog& dlgTemplate);

}  // namespace ui

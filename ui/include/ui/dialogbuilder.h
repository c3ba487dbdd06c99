// Creates the controls of a dialog template on a wxDialog.
#pragma once

#include <map>
#include <vector>

#include <wx/dialog.h>
#include <wx/image.h>

#include "toolkit/toolkit.h"
#include "ui/templates.h"

namespace ui {

inline const wxColour kLabelColour(100, 255, 100);

// Sets the template's font and client size on the dialog and creates every
// control in template order, so the focus order follows the template.
// Returns the controls in that order.
std::vector<wxWindow*> BuildDialog(wxDialog& dialog, const tmpl::Dialog& dlgTemplate);

// The same with the template's pictures decoded beforehand (see
// toolkit::DecodePictures); a picture missing there shows as a null bitmap.
std::vector<wxWindow*> BuildDialog(wxDialog& dialog, const tmpl::Dialog& dlgTemplate,
                                   const std::map<int, wxImage>& pictureImages);

// The picture ids of the template's controls, in template order.
std::vector<int> PictureIds(const tmpl::Dialog& dlgTemplate);

}  // namespace ui

#include "yorvexapp.h"

wxIMPLEMENT_APP(CYorvexApp);

/*
 * Supplies the program's entry point, which creates the application object and starts wxWidgets.
 */
#include "app/yorvexapp.h"

wxIMPLEMENT_APP(CYorvexApp);

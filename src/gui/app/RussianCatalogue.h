#pragma once

// Switches Qt's own texts (standard buttons, built-in dialogs) to Russian, from the catalogue
// built into the program. Installing twice does nothing.
void installRussianCatalogue();

#pragma once
// Brask_6's forms for the benchmarks that work in its main window.

#include "bench/privatehome.h"
#include "core/platform/dialogs.h"
#include "mainwindow/startup.h"

namespace bench {

// After the application: the start-up's folders in the private home, the
// Dialogs service given, then Brask_6's forms; false when the start-up
// refused.
inline bool createBraskForms(const PrivateHome &home, Dialogs &dialogs)
{
    home.prepareStartup();
    Dialogs::setInstance(&dialogs);
    return CreateBraskForms();
}

} // namespace bench

#include "ViewsResources.h"

#include "GUI/Resources.h"

#include <QtGlobal>

// The initialiser lives in the static library and is referenced only from
// here, so the linker keeps it.
void initViewsResources()
{
    static const bool done = [] {
        initGuiResources();
        Q_INIT_RESOURCE(views);
        return true;
    }();
    (void)done;
}

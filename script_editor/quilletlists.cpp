#include "script_editor/quilletlists.h"

#include "core/platform/resources.h"

// The resources of a static library are registered by hand, once.
static void registerQuilletResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(quillet);
        return true;
    }();
    (void)registered;
}

namespace quillet {

void registerResources()
{
    registerQuilletResources();
}

bool loadQuilletList(const QString &name, QStringList &list)
{
    registerQuilletResources();
    return LoadResourceList(name, list);
}

} // namespace quillet

// Runs the GoogleTest cases of widget-free code inside a QCoreApplication, in
// the same private folders as the widget tests.
#include "tests/support/privatefolders.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!usePrivateFolders(home))
        return 2;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

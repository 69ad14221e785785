// Runs the GoogleTest cases inside a QApplication, in private folders.
#include "tests/support/privatefolders.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!usePrivateFolders(home))
        return 2;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

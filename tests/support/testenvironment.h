#pragma once

#include "applicationidentity.h"
#include "qtchoices.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <QtTest>

// Keeps every test away from the real user's settings: the store lives in a temporary folder made
// before the application object exists. It leaves the program's identity alone, so that a suite
// can start as a host that never sets it.
class TestEnvironment
{
public:
    static void isolate();
    static QString settingsFolder();
    // The desktop's data folder, which holds the trash; below a home folder of the tests' own.
    static QString dataFolder();
    // Where the trash keeps the files moved to it.
    static QString trashFiles();
    // Empties the trash, so that a file moved to it keeps its name there.
    static void emptyTrash();

    static void clearSettings();
    static void seed(const QString &key, const QVariant &value);
    static QVariant stored(const QString &key);
    static bool isStored(const QString &key);
};

// Like QTEST_MAIN, with the settings store isolated first and Qt and the identity set up as the
// program's main() sets them.
#define SKINMARK_TEST_MAIN_WITH(TestObject, Application) \
    int main(int argc, char *argv[]) \
    { \
        TestEnvironment::isolate(); \
        QtChoices::apply(); \
        ApplicationIdentity::apply(); \
        Application app(argc, argv); \
        TestObject testObject; \
        return QTest::qExec(&testObject, argc, argv); \
    }

// For a suite of the core, which needs no widgets, nor a display.
#define SKINMARK_CORE_TEST_MAIN(TestObject) SKINMARK_TEST_MAIN_WITH(TestObject, QCoreApplication)

// For a suite of widgets; only a suite that links them has it.
#ifdef QT_WIDGETS_LIB
#    include <QApplication>
#    define SKINMARK_TEST_MAIN(TestObject) SKINMARK_TEST_MAIN_WITH(TestObject, QApplication)
#endif

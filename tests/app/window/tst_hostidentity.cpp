#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"

#include <QApplication>
#include <QComboBox>
#include <QSettings>

// The main window made by a host that never sets the program's identity, as a plugin or a test
// harness of its own would: the window still reads and writes the program's own settings store.
class TestHostIdentity : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.cleanup(); }

    void storedFolderIsFoundAndReloadedAtStart();
    void geometryIsStoredInTheProgramsStoreAtClose();

private:
    WindowFixture fixture;
};

void TestHostIdentity::init()
{
    // What a host has set, or left at Qt's own values, before it makes the window.
    QCoreApplication::setOrganizationName(QStringLiteral("Host Maker"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("host.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Host Program"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.9"));
    fixture.init();
}

void TestHostIdentity::storedFolderIsFoundAndReloadedAtStart()
{
    Fixtures::writePng(fixture.folder(), "knob.png", 40, 400);
    TestEnvironment::seed(SettingsKeys::autoLoadDirectory, true);
    TestEnvironment::seed(SettingsKeys::currentDir, fixture.folder());
    TestEnvironment::seed(SettingsKeys::dirHistory, QStringList{ fixture.folder() });

    SkinmarkTextEditor &window = fixture.openWindow();
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Brackenfold"));
    QVERIFY(QCoreApplication::organizationDomain() != QStringLiteral("host.example"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Skinmark Text Editor"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.1.66"));

    auto *history = window.findChild<QComboBox *>(QStringLiteral("historyCombo"));
    QCOMPARE(history->currentText(), fixture.folder());
    QCOMPARE(fixture.table()->rowCount(), 1);
}

void TestHostIdentity::geometryIsStoredInTheProgramsStoreAtClose()
{
    SkinmarkTextEditor &window = fixture.openWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.close());

    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::windowPos).toByteArray(), window.saveGeometry());
    // Nothing landed in the store of the host's names.
    QVERIFY(QSettings(QStringLiteral("Host Maker"), QStringLiteral("Host Program"))
                    .allKeys()
                    .isEmpty());
}

// As a host starts: the settings store is the tests' own, but nothing sets the program's identity.
int main(int argc, char *argv[])
{
    TestEnvironment::isolate();
    QtChoices::apply();
    QApplication app(argc, argv);
    TestHostIdentity testObject;
    return QTest::qExec(&testObject, argc, argv);
}

#include "tst_hostidentity.moc"

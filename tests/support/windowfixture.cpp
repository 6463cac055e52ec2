/*
 * Prepares and ends each main-window test: init() wipes stored settings and the answerer's queue
 * and makes a fresh temporary folder, and cleanup() destroys the window before the folder, then
 * checks the answerer.
 */
#include "windowfixture.h"

#include "testenvironment.h"

#include <QtTest>

void WindowFixture::init()
{
    TestEnvironment::clearSettings();
    answerer.reset();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void WindowFixture::cleanup()
{
    // The window is destroyed before the folder it may have open is removed, and before
    // verifyFinished() counts what it left.
    m_window.reset();
    m_folder.reset();
    answerer.verifyFinished();
}

SkinmarkTextEditor &WindowFixture::openWindow(const QString &startPath)
{
    // Resetting first destroys the old window before the new one is built, so two windows never
    // exist at once.
    m_window.reset();
    m_window = std::make_unique<SkinmarkTextEditor>(nullptr, OpenTarget::fromPath(startPath));
    return *m_window;
}

SkinmarkTextEditor &WindowFixture::openFolder()
{
    openWindow().loadDirectory(folder());
    return *m_window;
}

PropTable *WindowFixture::table() const
{
    // Null before openWindow() and after cleanup().
    return m_window ? m_window->findChild<PropTable *>(QStringLiteral("itemsTable")) : nullptr;
}

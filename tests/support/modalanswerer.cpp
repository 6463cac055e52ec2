/*
 * Answers the modal windows a test opens, in the order the test queued the answers. A 10 ms timer
 * polls the active modal widget. Each modal is marked with a property so it is handled once,
 * described in seenModals, and given the next queued answer, which runs from a zero-delay single
 * shot. A modal with no answer left is dismissed and counted as unexpected, and an answered one
 * still showing after stuckAfterMs is dismissed too. verifyFinished then checks for unexpected
 * modals, unused answers and visible top-level windows.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

namespace {

// This dynamic property is set on each modal once poll has handled it.
const char *const answeredProperty = "modalAnswererSeen";

SeenModal describe(QWidget *modal)
{
    SeenModal seen;
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.title = modal->windowTitle();
    // Message boxes give their text and icon; other windows give the text of a child label named
    // mainText, when they have one.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        seen.text = box->text();
        seen.icon = box->icon();
    } else if (auto *label = modal->findChild<QLabel *>(QStringLiteral("mainText"))) {
        seen.text = label->text();
    }
    return seen;
}

} // namespace

ModalAnswerer::ModalAnswerer(QObject *parent)
    : QObject(parent)
{
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer.start();
}

void ModalAnswerer::enqueue(const Answer &answer)
{
    answers.enqueue(answer);
}

void ModalAnswerer::enqueueButton(QDialogButtonBox::StandardButton button)
{
    enqueue([button](QWidget *modal) { clickButton(modal, button); });
}

void ModalAnswerer::enqueueTickedButton(QDialogButtonBox::StandardButton button,
                                        const QString &checkBoxName)
{
    enqueue([button, checkBoxName](QWidget *modal) {
        auto *box = modal->findChild<QCheckBox *>(checkBoxName);
        // A failed check records the failure and returns from this answer only, which leaves the
        // modal to the stuck-window check in poll.
        QVERIFY2(box, qPrintable(QStringLiteral("no check box ") + checkBoxName));
        box->setChecked(true);
        clickButton(modal, button);
    });
}

void ModalAnswerer::enqueueEscape()
{
    enqueue([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
}

void ModalAnswerer::enqueueReply(Reply reply)
{
    // A ticked reply first ticks the dontAskCheck box, then gives the same answer as its plain
    // form.
    const bool ticked = reply == TickedYes || reply == TickedNo || reply == TickedEscape
            || reply == TickedDiscard || reply == TickedCancel;
    enqueue([reply, ticked](QWidget *modal) {
        if (ticked)
            modal->findChild<QCheckBox *>(QStringLiteral("dontAskCheck"))->setChecked(true);
        switch (reply) {
        case Escape:
        case TickedEscape:
            QTest::keyClick(modal, Qt::Key_Escape);
            break;
        case Yes:
        case TickedYes:
            clickButton(modal, QDialogButtonBox::Yes);
            break;
        case No:
        case TickedNo:
            clickButton(modal, QDialogButtonBox::No);
            break;
        case Discard:
        case TickedDiscard:
            clickButton(modal, QDialogButtonBox::Discard);
            break;
        case Cancel:
        case TickedCancel:
            clickButton(modal, QDialogButtonBox::Cancel);
            break;
        }
    });
}

void ModalAnswerer::enqueueChooseDirectory(const QString &path)
{
    enqueue([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "the modal window is no file dialog");
        // With nothing selected, a folder dialog answers the folder it shows.
        dialog->setDirectory(path);
        // QFileDialog hides accept() as protected; QDialog's is public and virtual.
        static_cast<QDialog *>(dialog)->accept();
    });
}

void ModalAnswerer::enqueueButtonLabelled(const QString &text)
{
    enqueue([text](QWidget *modal) {
        const QList<QAbstractButton *> buttons = modal->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button labelled ") + text));
    });
}

void ModalAnswerer::clickButton(QWidget *modal, QDialogButtonBox::StandardButton button)
{
    // Message boxes map the button through their own enum, which shares its values with
    // QDialogButtonBox's. Other windows use the first button box found among their children.
    QAbstractButton *target = nullptr;
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        target = box->button(static_cast<QMessageBox::StandardButton>(button));
    else if (auto *buttons = modal->findChild<QDialogButtonBox *>())
        target = buttons->button(button);
    QVERIFY2(target, "the modal window has no such button");
    target->click();
}

void ModalAnswerer::reset()
{
    answers.clear();
    seenModals.clear();
    unexpectedCount = 0;
}

void ModalAnswerer::verifyFinished() const
{
    QCOMPARE(unexpectedCount, 0);
    QCOMPARE(answers.size(), 0);
    // Any visible top-level window, modal or not, fails the check, so each test must close what it
    // opened.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        QVERIFY2(!window->isVisible(),
                 qPrintable(window->objectName() + QStringLiteral(" is still open")));
}

void ModalAnswerer::dismiss(QWidget *modal)
{
    // The count makes verifyFinished fail. A QDialog is rejected as Escape would reject it; any
    // other widget is closed.
    ++unexpectedCount;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A progress dialog asks nothing and closes by itself; a test that cancels one does so itself.
    if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog *>(modal))
        return;
    if (modal->property(answeredProperty).toBool()) {
        // An answer that failed half-way would leave its window, and the test, waiting forever.
        if (modal == lastAnswered && sinceAnswer.elapsed() > stuckAfterMs)
            dismiss(modal);
        return;
    }
    modal->setProperty(answeredProperty, true);
    seenModals.append(describe(modal));

    QPointer<QWidget> target(modal);
    // The modal is already recorded in seenModals before it is dismissed, so a test can report
    // what it did not expect.
    if (answers.isEmpty()) {
        dismiss(modal);
        return;
    }
    // The stuck-window clock follows only the latest answered modal; once another modal is
    // answered, an earlier one is no longer timed out.
    lastAnswered = target;
    sinceAnswer.start();
    // Run the answer after this timer slot returns: Qt does not fire a timer again while its own
    // slot is still running, so a modal that the answer opens (a question behind a Save button)
    // would never be answered.
    const Answer answer = answers.dequeue();
    // The guard skips the answer when the modal was deleted before the single shot fired.
    QTimer::singleShot(0, this, [answer, target] {
        if (target)
            answer(target);
    });
}

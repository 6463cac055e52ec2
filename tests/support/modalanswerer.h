#pragma once

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// What a test saw of one modal window.
struct SeenModal
{
    QString className;
    QString title;
    QString text; // a message box's text, or the question of a confirmation dialog
    int icon = 0; // QMessageBox::Icon of a message box
};

// Answers the modal windows that exec() opens, one queued answer per window, in order. It polls
// QApplication::activeModalWidget() from a timer, so the answer runs inside the modal loop.
// A window that arrives with no answer queued, or that is still open long after its answer, is
// counted as unexpected and rejected, so that a failing test fails instead of hanging.
class ModalAnswerer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ModalAnswerer)

public:
    using Answer = std::function<void(QWidget *modal)>;
    // The ways a user answers a question with a "Don't Ask Again" box: a yes/no question, or the
    // question whether to save edits before they would be lost.
    enum Reply {
        Yes,
        No,
        Escape,
        TickedYes,
        TickedNo,
        TickedEscape,
        Discard,
        Cancel,
        TickedDiscard,
        TickedCancel
    };

    explicit ModalAnswerer(QObject *parent = nullptr);

    void enqueue(const Answer &answer);
    void enqueueButton(QDialogButtonBox::StandardButton button);
    void enqueueTickedButton(QDialogButtonBox::StandardButton button,
                             const QString &checkBoxName = QStringLiteral("dontAskCheck"));
    void enqueueEscape();
    void enqueueReply(Reply reply);
    void enqueueChooseDirectory(const QString &path);
    // Clicks the button with this text, for buttons of the program's own words.
    void enqueueButtonLabelled(const QString &text);

    static void clickButton(QWidget *modal, QDialogButtonBox::StandardButton button);

    int pending() const { return answers.size(); }
    const QList<SeenModal> &seen() const { return seenModals; }
    int unexpected() const { return unexpectedCount; }
    // Forgets what earlier tests queued and saw; for init().
    void reset();
    // Fails the running test when a window came without an answer, an answer found no window, or a
    // window is still open; for cleanup().
    void verifyFinished() const;

private:
    void poll();
    void dismiss(QWidget *modal);

    static constexpr int stuckAfterMs = 5000;
    QTimer timer;
    QPointer<QWidget> lastAnswered;
    QElapsedTimer sinceAnswer;
    QQueue<Answer> answers;
    QList<SeenModal> seenModals;
    int unexpectedCount = 0;
};

Q_DECLARE_METATYPE(ModalAnswerer::Reply)

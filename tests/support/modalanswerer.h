#pragma once

#include <QDialogButtonBox>
#include <QList>
#include <QObject>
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
// A window that arrives with no answer queued is recorded as unexpected and rejected.
class ModalAnswerer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ModalAnswerer)

public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalAnswerer(QObject *parent = nullptr);

    void enqueue(const Answer &answer);
    void enqueueButton(QDialogButtonBox::StandardButton button);
    void enqueueTickedButton(QDialogButtonBox::StandardButton button,
                             const QString &checkBoxName = QStringLiteral("dontAskCheck"));
    void enqueueEscape();
    void enqueueChooseDirectory(const QString &path);

    static void clickButton(QWidget *modal, QDialogButtonBox::StandardButton button);

    int pending() const { return answers.size(); }
    const QList<SeenModal> &seen() const { return seenModals; }
    int unexpected() const { return unexpectedCount; }
    void reset();

private:
    void poll();

    QTimer timer;
    QQueue<Answer> answers;
    QList<SeenModal> seenModals;
    int unexpectedCount = 0;
};

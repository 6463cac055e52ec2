#pragma once

#include <QDialog>

#include <memory>

class QAbstractButton;
class QCheckBox;

namespace Ui {
class ConfirmDialog;
}

// A yes/no question with a "Don't Ask Again" box that writes into the caller's flag.
class ConfirmDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ConfirmDialog)

public:
    // The answer that Enter gives. Escape is No either way.
    enum DefaultAnswer { YesByDefault, NoByDefault };

    ConfirmDialog(const QString &title, const QString &text, bool *dontAskAgain,
                  QWidget *parent = nullptr);
    ~ConfirmDialog() override;

    void setDefaultAnswer(DefaultAnswer answer);

    // Asks unless the flag is set; true for Yes, or at once when the flag is set.
    static bool ask(const QString &title, const QString &text, bool *dontAskAgain, QWidget *parent,
                    DefaultAnswer answer = YesByDefault);

private:
    void buttonClicked(QAbstractButton *button);

    std::unique_ptr<Ui::ConfirmDialog> ui;
    QCheckBox *dontAskCheck;
    bool *dontAskAgain;
};

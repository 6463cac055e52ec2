#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include <memory>

namespace Ui {
class GuessFramesDialog;
}

// Lists the images whose frames the pictures tell otherwise than their text files, each with a
// check box; the checked ones are to get the guessed values.
class GuessFramesDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(GuessFramesDialog)

public:
    struct Row
    {
        QString image;
        // "120, stacked", or that there is no text file.
        QString stated;
        QString guessed;
        QString reason;
    };

    explicit GuessFramesDialog(const QVector<Row> &rows, QWidget *parent = nullptr);
    ~GuessFramesDialog() override;

    // The indexes of the rows given that are checked, in order.
    QVector<int> checkedRows() const;

private:
    std::unique_ptr<Ui::GuessFramesDialog> ui;
};

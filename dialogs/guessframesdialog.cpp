/*
 * Fills a table with one row per given Row, so row i of the table is rows.at(i). Each row has a
 * checkable image cell, checked at first, and three read-only text cells. Once the dialog has run,
 * checkedRows() reads the check states back as indexes into that same vector.
 */
#include "guessframesdialog.h"

#include "ui_guessframesdialog.h"

#include <QPushButton>

GuessFramesDialog::GuessFramesDialog(const QVector<Row> &rows, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::GuessFramesDialog>())
{
    ui->setupUi(this);
    // Only the label of the OK button changes; it still emits accepted, which closes the dialog
    // through accept().
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Apply Checked"));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QTableWidget *table = ui->guessesTable;
    table->setRowCount(rows.size());
    for (int index = 0; index < rows.size(); ++index) {
        const Row &row = rows.at(index);
        auto *image = new QTableWidgetItem(row.image);
        image->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        image->setCheckState(Qt::Checked);
        table->setItem(index, 0, image);
        // Columns 1 to 3 take stated, guessed and reason in that order, because column 0 holds the
        // image. No cell has ItemIsEditable, so the user can only check or select.
        const QStringList texts = { row.stated, row.guessed, row.reason };
        for (int column = 1; column <= texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts.at(column - 1));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(index, column, item);
        }
    }
    table->resizeColumnsToContents();
}

GuessFramesDialog::~GuessFramesDialog() = default;

QVector<int> GuessFramesDialog::checkedRows() const
{
    QVector<int> checked;
    for (int row = 0; row < ui->guessesTable->rowCount(); ++row) {
        // item(row, 0) is not null for the rows the constructor made, since it put an item in
        // column 0 of each of them.
        if (ui->guessesTable->item(row, 0)->checkState() == Qt::Checked)
            checked.append(row);
    }
    return checked;
}

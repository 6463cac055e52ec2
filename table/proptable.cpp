#include "proptable.h"

#include "columnfit.h"
#include "imagechecks.h"
#include "plaintooltips.h"
#include "propertycell.h"
#include "propheader.h"
#include "tableedits.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QUndoStack>

#include <algorithm>

namespace {

// Invalid cells are red in every colour scheme, with black text: a dark scheme's light text would
// fade into the red.
void paintValidity(QTableWidgetItem *cell, bool valid)
{
    // Shared by every cell: a folder of 50,000 images has half a million of them.
    static const QVariant validBackground = QColor(Qt::transparent);
    static const QVariant invalidBackground = QColor(222, 109, 109, 255);
    static const QVariant invalidForeground = QColor(Qt::black);
    cell->setData(Qt::BackgroundRole, valid ? validBackground : invalidBackground);
    if (!valid)
        cell->setData(Qt::ForegroundRole, invalidForeground);
    else if (cell->data(Qt::ForegroundRole).isValid())
        cell->setData(Qt::ForegroundRole, QVariant());
}

// Columns 1 to 9 show the nine properties in their file order; the name column shows none.
bool showsProperty(PropTable::HeaderValue value, ImageProperty *property)
{
    if (value < PropTable::AlphaChannel || value > PropTable::FixedRight)
        return false;
    *property = PropertyRules::property(value - PropTable::AlphaChannel);
    return true;
}

} // namespace

PropTable::PropTable(QWidget *parent)
    : QTableWidget(parent)
    , edits(new QUndoStack(this))
    , problemIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning))
    , hintIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation))
{
    setHorizontalHeader(new PropHeader(this));
    addColumn(tr("Image Name"), ImageName);
    for (int i = 0; i < PropertyRules::count; ++i)
        addColumn(PropertyRules::columnTitle(PropertyRules::property(i)),
                  HeaderValue(AlphaChannel + i));
    // The columns share the width as fitColumns() measures them; the user may still drag them.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Every inserted column pushed the header's default sort indicator one section further right;
    // the initial order is by image name, descending.
    horizontalHeader()->setSortIndicator(ImageName, Qt::DescendingOrder);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // A line of text and the icon of a finding: the style's rows are taller, and every pixel is a
    // row less on a laptop screen.
    verticalHeader()->setDefaultSectionSize(qMax(fontMetrics().height(), 16) + 6);

    // Made here, before anyone else can connect, so cells are coloured and records updated before
    // the main window's handler looks at them.
    connect(this, &QTableWidget::itemChanged, this, &PropTable::onItemChanged);
    new PlainToolTips(this);
    connect(model(), &QAbstractItemModel::layoutChanged, this, &PropTable::syncHeaderRecords);
    connect(edits, &QUndoStack::cleanChanged, this, &PropTable::modifiedChanged);
    // The sorted column makes room for its indicator.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &PropTable::fitColumns);
}

PropTable::~PropTable()
{
    // The undo stack announces its own clearing when it goes with the table's children, after the
    // table itself is gone.
    edits->disconnect(this);
}

void PropTable::addColumn(const QString &title, HeaderValue value)
{
    const int column = columnCount();
    insertColumn(column);
    auto *header = new QTableWidgetItem(title);
    header->setData(Qt::UserRole, QVariant::fromValue(value));
    // A narrow column elides its header.
    header->setToolTip(title);
    setHorizontalHeaderItem(column, header);
}

void PropTable::addRecord(QSharedPointer<ImageMetadata> record)
{
    addRecords({ record });
}

void PropTable::addRecords(const QList<QSharedPointer<ImageMetadata>> &records)
{
    if (records.isEmpty())
        return;

    // A sorted table would move a row, at the cost of a pass over all rows, as soon as its
    // sort-column cell is set, and a ResizeToContents column remeasures itself after every change.
    // The rows are filled in place instead, then sorted and measured once.
    const bool sorting = isSortingEnabled();
    const bool updates = updatesEnabled();
    setSortingEnabled(false);
    setUpdatesEnabled(false);

    populating = true;
    int row = rowCount();
    setRowCount(row + records.size());
    {
        // Cells arrive already coloured, and no receiver of itemChanged has anything to do for a
        // row that is being built. The model would tell the view of every new cell and header item
        // one by one; the view repaints all of it when updates come back on anyway.
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietModel(model());
        const QVector<ColumnProperty> properties = columnProperties();
        for (const QSharedPointer<ImageMetadata> &record : records) {
            if (record)
                fillRow(row++, record, properties);
        }
    }
    setRowCount(row);
    populating = false;

    setSortingEnabled(sorting);
    fitColumns();
    setUpdatesEnabled(updates);
    emit recordsAdded();
}

void PropTable::fillRow(int row, const QSharedPointer<ImageMetadata> &record,
                        const QVector<ColumnProperty> &properties)
{
    const QVariant link = QVariant::fromValue(record);
    setVerticalHeaderItem(row, makeHeaderItem(link));
    recordRows.insert(record.data(), row);

    // The name cell carries the row's record too: QTableWidget's column sort moves cells but leaves
    // vertical header items where they were, so recordAt() reads the record from this cell, and
    // syncHeaderRecords() brings the header items back in line after every reordering.
    const QString imageName = ImageMetadata::displayName(record->imageFileInfo());
    QTableWidgetItem *name = makeCell(imageName, true, true);
    name->setData(Qt::UserRole, link);
    check(name, *record);
    setItem(row, 0, name);

    for (int column = 1; column < properties.size(); ++column) {
        const ColumnProperty &shown = properties.at(column);
        if (!shown.isProperty) {
            setItem(row, column, makeCell(QString(), false, true));
            continue;
        }
        auto *cell = new PropertyCell(*record, shown.property, imageName);
        paintValidity(cell, PropertyRules::isValid(shown.property, cell->text()));
        setItem(row, column, cell);
    }
}

void PropTable::check(QTableWidgetItem *name, const ImageMetadata &record)
{
    const QList<ImageFinding> findings = ImageChecks::findings(record);
    if (findings.isEmpty())
        recordFindings.remove(&record);
    else
        recordFindings.insert(&record, findings);
    QStringList texts;
    for (const ImageFinding &finding : findings)
        texts.append(finding.text());
    const QVariant tip = texts.isEmpty() ? QVariant() : texts.join(QLatin1Char('\n'));
    // Set only when it changes: a cell's data announces itself to the whole sorted table.
    if (name->data(Qt::ToolTipRole) == tip)
        return;
    name->setData(Qt::ToolTipRole, tip);
    name->setData(Qt::DecorationRole,
                  findings.isEmpty()
                          ? QVariant()
                          : QVariant(ImageFinding::anyProblem(findings) ? problemIcon : hintIcon));
}

bool PropTable::hasFindings(int row) const
{
    const QTableWidgetItem *name = item(row, 0);
    return name && name->data(Qt::DecorationRole).isValid();
}

QList<ImageFinding> PropTable::findingsOf(const ImageMetadata &record) const
{
    return recordFindings.value(&record);
}

QVector<PropTable::ColumnProperty> PropTable::columnProperties() const
{
    QVector<ColumnProperty> properties(columnCount());
    for (int column = 0; column < columnCount(); ++column) {
        ColumnProperty &shown = properties[column];
        shown.isProperty = showsProperty(headerValue(column), &shown.property);
    }
    return properties;
}

QTableWidgetItem *PropTable::makeHeaderItem(const QVariant &record)
{
    auto *header = new QTableWidgetItem;
    header->setData(Qt::UserRole, record);
    return header;
}

QTableWidgetItem *PropTable::makeCell(const QString &text, bool readOnly, bool valid)
{
    auto *cell = new QTableWidgetItem(text);
    if (readOnly)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    // Coloured before it enters the table: rows are filled with the table's signals blocked.
    paintValidity(cell, valid);
    return cell;
}

void PropTable::syncHeaderRecords()
{
    const int sortColumn = horizontalHeader()->sortIndicatorSection();
    bool moved = false;
    {
        // Each moved row gets a new header item, and its cells are put back in place. Changing a
        // header item's data would make the model search all header items for it, and a cell
        // that moved keeps its old place as a hint that every later look-up of it (each edit)
        // finds wrong and falls back to a search of all cells. The hidden header repaints once.
        const QSignalBlocker quietModel(model());
        for (int row = 0; row < rowCount(); ++row) {
            const QTableWidgetItem *name = item(row, 0);
            if (!name)
                continue;
            const QVariant record = name->data(Qt::UserRole);
            const QTableWidgetItem *header = verticalHeaderItem(row);
            if (header
                && header->data(Qt::UserRole).value<QSharedPointer<ImageMetadata>>()
                        == record.value<QSharedPointer<ImageMetadata>>())
                continue;
            setVerticalHeaderItem(row, makeHeaderItem(record));
            recordRows.insert(record.value<QSharedPointer<ImageMetadata>>().data(), row);
            // Putting back a cell of the sorted column would sort it in again, at the cost of a
            // pass over the column.
            for (int column = 0; column < columnCount(); ++column) {
                if (column != sortColumn)
                    setItem(row, column, takeItem(row, column));
            }
            moved = true;
        }
    }
    if (moved)
        emit model()->headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void PropTable::clearRecords()
{
    // The steps hold records too; they go first, so that no record outlives its row.
    edits->clear();
    setRowCount(0);
    recordRows.clear();
    recordFindings.clear();
}

bool PropTable::isModified() const
{
    return !edits->isClean();
}

void PropTable::forgetSavedState()
{
    edits->resetClean();
}

QList<int> PropTable::selectedRows() const
{
    QList<int> rows;
    const QModelIndexList selected = selectionModel()->selectedRows();
    rows.reserve(selected.size());
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PropTable::selectFirstRow()
{
    scrollToTop();
    for (int row = 0; row < rowCount(); ++row) {
        if (!isRowHidden(row)) {
            setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

QSharedPointer<ImageMetadata> PropTable::recordAt(int row) const
{
    const QTableWidgetItem *name = item(row, 0);
    if (!name)
        return {};
    return name->data(Qt::UserRole).value<QSharedPointer<ImageMetadata>>();
}

int PropTable::rowOf(const ImageMetadata *record) const
{
    // The row remembered for it, unless a sort has moved the rows since and the headers have not
    // caught up yet: an edit of the sorted column moves its row before the edit is written.
    const int remembered = recordRows.value(record, -1);
    if (recordAt(remembered).data() == record)
        return remembered;
    for (int row = 0; row < rowCount(); ++row) {
        if (recordAt(row).data() == record)
            return row;
    }
    return -1;
}

QList<QSharedPointer<ImageMetadata>> PropTable::records() const
{
    QList<QSharedPointer<ImageMetadata>> all;
    all.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        all.append(recordAt(row));
    return all;
}

PropTable::HeaderValue PropTable::headerValue(int column) const
{
    const QTableWidgetItem *header = horizontalHeaderItem(column);
    if (!header)
        return ImageName;
    const QVariant value = header->data(Qt::UserRole);
    return value.canConvert<HeaderValue>() ? value.value<HeaderValue>() : ImageName;
}

void PropTable::fitColumns()
{
    const auto *header = static_cast<const PropHeader *>(horizontalHeader());
    // A value longer than any number a cell takes, such as fields run together on one line, is
    // elided and explained by its tooltip.
    const int longestValue = fontMetrics().horizontalAdvance(QStringLiteral("00000000000000"));
    QVector<int> wanted(columnCount());
    QVector<int> least(columnCount());
    for (int column = 0; column < columnCount(); ++column) {
        const int contents = column == ImageName ? sizeHintForColumn(column)
                                                 : qMin(sizeHintForColumn(column), longestValue);
        wanted[column] = qMax(header->wantedSectionSize(column), contents);
        // A title may be shortened; the values and the names within those bounds never are.
        least[column] = qMax(header->leastSectionSize(column), contents);
    }
    const QVector<int> widths = ColumnFit::widths(wanted, least, viewport()->width());
    for (int column = 0; column < columnCount(); ++column)
        horizontalHeader()->resizeSection(column, widths.at(column));
}

bool PropTable::viewportEvent(QEvent *event)
{
    // Also when a vertical scroll bar comes or goes: the room is the viewport's.
    if (event->type() == QEvent::Resize)
        fitColumns();
    return QTableWidget::viewportEvent(event);
}

void PropTable::setPlaceholderText(const QString &text)
{
    placeholder = text;
    viewport()->update();
}

void PropTable::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    if (rowCount() > 0 || placeholder.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().height();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, placeholder);
}

void PropTable::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        // The widget's own focus chain, not the item view's, which moves between cells.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab
                                    && !event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags PropTable::selectionCommand(const QModelIndex &index,
                                                                const QEvent *event) const
{
    if (event && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // Ctrl moves within the selection and keeps it; a row outside it is selected alone, so
        // that the row on show is never one that is not selected. Ctrl+Space still adds or takes
        // away a row, and Shift still extends.
        if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::ShiftModifier)
            && key->key() != Qt::Key_Space && index.isValid())
            return selectionModel()->isRowSelected(index.row(), QModelIndex())
                    ? QItemSelectionModel::NoUpdate
                    : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTableWidget::selectionCommand(index, event);
}

bool PropTable::isValidIn(int column, const QString &text) const
{
    ImageProperty property;
    return !showsProperty(headerValue(column), &property) || PropertyRules::isValid(property, text);
}

bool PropTable::isCellValid(QTableWidgetItem *item) const
{
    return !item || isValidIn(item->column(), item->text());
}

bool PropTable::allCellsValid() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (firstInvalidCell(row))
            return false;
    }
    return true;
}

QTableWidgetItem *PropTable::firstInvalidCell(int row) const
{
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem *cell = item(row, column);
        if (cell && !isValidIn(column, cell->text()))
            return cell;
    }
    return nullptr;
}

bool PropTable::isYesNo(const QString &text)
{
    return PropertyRules::isYesNo(text);
}

bool PropTable::isInteger(const QString &text)
{
    return PropertyRules::isInteger(text);
}

void PropTable::onItemChanged(QTableWidgetItem *item)
{
    {
        // The colours would otherwise announce themselves as one more change of the same cell.
        const QSignalBlocker quiet(this);
        paintValidity(item, isCellValid(item));
    }
    if (!populating)
        updateRecord(item);
}

void PropTable::updateRecord(QTableWidgetItem *item)
{
    ImageProperty property;
    if (!showsProperty(headerValue(item->column()), &property))
        return;
    // Only a new text is an edit; other data of a cell may change without one.
    const QSharedPointer<ImageMetadata> record = recordAt(item->row());
    if (record && record->value(property) != item->text())
        spreadEdit(item);
}

void PropTable::spreadEdit(QTableWidgetItem *item)
{
    ImageProperty property;
    if (!showsProperty(headerValue(item->column()), &property))
        return;
    // A text typed into one of several selected rows goes into that column of each of them.
    QList<int> rows = selectedRows();
    if (rows.size() < 2 || !rows.contains(item->row()))
        rows = { item->row() };
    commitSpread = true;
    QVector<CellChange> changes;
    for (int row : qAsConst(rows)) {
        const QSharedPointer<ImageMetadata> record = recordAt(row);
        if (record && record->value(property) != item->text())
            changes.append({ record, property, item->text() });
    }
    TableEdits::apply(this, changes, TableEdits::editLabel(changes.size()));
}

bool PropTable::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool editing = QTableWidget::edit(index, trigger, event);
    if (editing)
        editedCell = index;
    return editing;
}

void PropTable::commitData(QWidget *editor)
{
    commitSpread = false;
    QTableWidget::commitData(editor);
    // Typing the text the cell already holds changes no item, yet the other selected rows still
    // take it; a new text has reached them through itemChanged.
    QTableWidgetItem *cell = itemFromIndex(editedCell);
    if (cell && !commitSpread)
        spreadEdit(cell);
}

void PropTable::writeCells(const QVector<CellChange> &cells)
{
    // Rows must stay where they are while their cells change: a sorted column sorts once after.
    const int sortColumn = horizontalHeader()->sortIndicatorSection();
    const bool sorting = isSortingEnabled();
    const bool resort = sorting
            && std::any_of(cells.begin(), cells.end(), [this, sortColumn](const CellChange &cell) {
                            return columnOf(cell.property) == sortColumn;
                        });
    if (resort)
        setSortingEnabled(false);

    {
        // One notice for the whole step instead of one per cell.
        const QSignalBlocker quiet(this);
        for (const CellChange &cell : cells) {
            cell.record->setValue(cell.property, cell.text);
            const int column = columnOf(cell.property);
            QTableWidgetItem *shown = item(rowOf(cell.record.data()), column);
            if (!shown)
                continue;
            shown->setText(cell.text);
            paintValidity(shown, isValidIn(column, cell.text));
        }
    }

    // The findings of a record may change with any of its values; a record's row is looked up once.
    QSet<const ImageMetadata *> remarked;
    for (const CellChange &cell : cells) {
        if (remarked.contains(cell.record.data()))
            continue;
        remarked.insert(cell.record.data());
        if (QTableWidgetItem *name = item(rowOf(cell.record.data()), 0))
            check(name, *cell.record);
    }

    if (resort)
        setSortingEnabled(true);
    emit valuesChanged(cells);
    emit tableModified();
}

int PropTable::columnOf(ImageProperty property) const
{
    for (int column = 0; column < columnCount(); ++column) {
        ImageProperty shown;
        if (showsProperty(headerValue(column), &shown) && shown == property)
            return column;
    }
    return -1;
}

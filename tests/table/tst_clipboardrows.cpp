/*
 * Checks ClipboardRows, which formats table rows as tab-separated lines and parses pasted text
 * back into lines of nine values, with one error message for the first bad line. reading() builds
 * each object with the image names knob and slider, so a tenth leading field is dropped only when
 * it is one of those names. formatReadsBack() closes the loop by reading back what format() wrote.
 */
#include "clipboardrows.h"
#include "support/testenvironment.h"

namespace {

// The nine property values of two rows in column order, without the image name; they differ, so a
// swapped line would show.
const QStringList knob{ "yes", "10", "no", "no", "no", "0", "0", "0", "0" };
const QStringList slider{ "no", "128", "no", "yes", "no", "4", "4", "0", "0" };

QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t'));
}

// The message expected for a line whose field count is not nine; line numbers count from 1.
QString wrongCount(int line, int values)
{
    return QStringLiteral("Nothing was pasted: line %1 of the clipboard holds %2 instead of nine "
                          "values. Paste the nine property values in column order, separated by "
                          "tabs; a line may begin with the name of one of the images.")
            .arg(line)
            .arg(values);
}

} // namespace

// The tab-separated text that copying writes and pasting reads.
class TestClipboardRows : public QObject
{
    Q_OBJECT

private slots:
    void formatWritesOneLinePerRow();
    void reading_data();
    void reading();
    void formatReadsBack();
};

void TestClipboardRows::formatWritesOneLinePerRow()
{
    // A row with an empty name still writes its leading tab, and every line, the last included,
    // ends with a newline.
    QCOMPARE(ClipboardRows::format({ QStringList{ "knob" } + knob, QStringList{ "" } + slider }),
             QStringLiteral("knob\tyes\t10\tno\tno\tno\t0\t0\t0\t0\n"
                            "\tno\t128\tno\tyes\tno\t4\t4\t0\t0\n"));
    // An empty list formats to an empty string, not to a lone newline.
    QCOMPARE(ClipboardRows::format({}), QString());
}

void TestClipboardRows::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QString>("error");

    const QList<QStringList> none;
    const QString nothing = QStringLiteral("Nothing was pasted: the clipboard holds no values.");

    // Rows with an empty error expect a valid read; the others expect no lines at all, because one
    // bad line rejects the whole paste.
    QTest::newRow("one line without an end") << line(knob) << QList<QStringList>{ knob } << "";
    QTest::newRow("two lines, each ended") << line(knob) + "\n" + line(slider) + "\n"
                                           << QList<QStringList>{ knob, slider } << "";
    QTest::newRow("CR LF ends, as spreadsheets on Windows write")
            << line(knob) + "\r\n" + line(slider) + "\r\n"
            << QList<QStringList>{ knob, slider } << "";
    QTest::newRow("image name in front is dropped")
            << line(QStringList{ "knob" } + knob) + "\n" + line(QStringList{ "slider" } + slider)
            << QList<QStringList>{ knob, slider } << "";
    // A leading name is judged line by line, so one line may carry a name while another does not.
    QTest::newRow("name on one line only")
            << line(knob) + "\n" + line(QStringList{ "slider" } + slider)
            << QList<QStringList>{ knob, slider } << "";
    // A leading name counts only when the line has ten fields, so nine fields that begin with knob
    // are kept whole.
    QTest::newRow("nine values beginning with an image name stay nine values")
            << line({ "knob", "1", "no", "no", "no", "0", "0", "0", "0" })
            << QList<QStringList>{ { "knob", "1", "no", "no", "no", "0", "0", "0", "0" } } << "";
    // Only the field count matters here; whether a value makes sense is left to the table.
    QTest::newRow("empty and invalid values are values")
            << "\t\tmaybe\t\t\t\t\t\t"
            << QList<QStringList>{ { "", "", "maybe", "", "", "", "", "", "" } } << "";
    QTest::newRow("blanks are kept")
            << line({ " yes", "10 ", "no", "no", "no", "0", "0", "0", "0" })
            << QList<QStringList>{ { " yes", "10 ", "no", "no", "no", "0", "0", "0", "0" } } << "";

    QTest::newRow("eight values") << line(knob.mid(1)) << none << wrongCount(1, 8);
    QTest::newRow("ten values led by no image name")
            << line(QStringList{ "button" } + knob) << none << wrongCount(1, 10);
    QTest::newRow("one word") << "yes" << none << wrongCount(1, 1);
    QTest::newRow("second line short")
            << line(knob) + "\n" + line(slider.mid(0, 5)) << none << wrongCount(2, 5);
    QTest::newRow("empty line between two")
            << line(knob) + "\n\n" + line(slider) << none << wrongCount(2, 1);
    QTest::newRow("empty text") << "" << none << nothing;
    // Text made only of line ends, LF and CR LF mixed, counts as holding no values.
    QTest::newRow("only line ends") << "\n\r\n" << none << nothing;
}

void TestClipboardRows::reading()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QString, error);

    // The second argument lists the image names that may lead a line.
    const ClipboardRows rows(text, { QStringLiteral("knob"), QStringLiteral("slider") });

    // isValid() must agree with an empty error, and an invalid read must yield no lines.
    QCOMPARE(rows.isValid(), error.isEmpty());
    QCOMPARE(rows.errorString(), error);
    QCOMPARE(rows.lines(), lines);
}

void TestClipboardRows::formatReadsBack()
{
    const QList<QStringList> copied{ QStringList{ "knob" } + knob,
                                     QStringList{ "slider" } + slider };
    // Passing the names lets the name column that format() writes in front be dropped again.
    const ClipboardRows rows(ClipboardRows::format(copied), { "knob", "slider" });
    QVERIFY(rows.isValid());
    QCOMPARE(rows.lines(), QList<QStringList>({ knob, slider }));
}

// Runs under a QApplication, as SKINMARK_TEST_MAIN sets up.
SKINMARK_TEST_MAIN(TestClipboardRows)

#include "tst_clipboardrows.moc"

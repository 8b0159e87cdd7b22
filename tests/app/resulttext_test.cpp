// The result texts: one complex number, the polynomial equation and the root list, and the plain
// texts copied from the main window.
#include "app/resulttext.h"

#include "engine/certifiedsolve.h"
#include "polynomialtext/polynomialreader.h"
#include "tests/support/bits.h"

#include <QColor>
#include <QPalette>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using polyroots::Complex;
using polyroots::testing::sameBits;
using namespace polyroots::resulttext;

// The test tables keep their cells by meta type, so a custom column type must be declared before
// addColumn and QFETCH use it. The macro belongs in the global namespace, hence its place above
// the unnamed one.
Q_DECLARE_METATYPE(std::vector<Complex>)
Q_DECLARE_METATYPE(polyroots::RootReport)

namespace {

// The certified report of the search's roots, with the main window's default options.
polyroots::RootReport reportOf(const std::vector<Complex> &coefficients)
{
    // Only the real parts go to the solver, so the rows that use this helper must have real
    // coefficients, highest power first.
    std::vector<double> real;
    for (const Complex &c : coefficients)
        real.push_back(c.re);
    polyroots::CertifiedSolve solved;
    // The degree is one less than the number of coefficients: the three numbers 1, 0, -1 are
    // passed as degree 2.
    polyroots::solveCertified(int(real.size()) - 1, real.data(), {}, solved);
    return solved.report;
}

// k entries of one listed root, as a report lists a root or cluster of multiplicity k.
std::vector<polyroots::ListedRoot> entries(int k, polyroots::ListedRoot root)
{
    // The count does not touch the root's own multiplicity field. The caller sets both, and may
    // let them differ, as the row with three entries of a double root does.
    return std::vector<polyroots::ListedRoot>(std::size_t(k), root);
}

// Builds a report by hand, without a solver, for cases a real search would rarely give. The
// entries keep the order of the groups, and the counts are derived from them, so the two cannot
// disagree. List search roots before completion ones, the order in which reportTexts reads a
// solver's report.
polyroots::RootReport reportWith(const std::vector<std::vector<polyroots::ListedRoot>> &groups)
{
    polyroots::RootReport report;
    for (const auto &group : groups)
        report.roots.insert(report.roots.end(), group.begin(), group.end());
    for (const polyroots::ListedRoot &root : report.roots) {
        // The stage splits the entries in two: a root that is not from the search counts as added.
        // The bools add as 0 or 1, so an unconfirmed completion root raises addedCount and
        // addedUnconfirmed by one and leaves the search counts alone.
        const bool search = root.stage == polyroots::RootStage::search;
        report.searchCount += search;
        report.searchConfirmed += search && root.confirmed;
        report.addedCount += !search;
        report.addedUnconfirmed += !search && !root.confirmed;
    }
    return report;
}

std::vector<Complex> realValues(const std::vector<double> &values)
{
    std::vector<Complex> result;
    for (const double value : values)
        result.push_back({value, 0.0});
    return result;
}

// One line of the copied text after parsing; the value holds the doubles exactly as strtod gave
// them.
struct ReadRoot
{
    Complex value;
    QString note; // after "  # ", empty without one
};

// Reads copiedRootsText() back the way a user's program would, with strtod: "re", "re +imi" or
// "re -imi", then an optional "  # note". Fails the test on anything else.
std::vector<ReadRoot> readRoots(const QString &text)
{
    std::vector<ReadRoot> read;
    // On bad input the function warns and returns an empty vector. The caller then sees a size
    // that differs from the report's, and that is what fails the test.
    if (!text.isEmpty() && !text.endsWith('\n')) {
        qWarning("the last line is not closed");
        return {};
    }
    const auto unreadable = [](const char *line) {
        qWarning("cannot read the line \"%s\"", line);
        return std::vector<ReadRoot>();
    };
    // Skipping empty parts drops the piece after the final LF, which would otherwise be parsed as
    // a root.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // This array must outlive the pointers below, which point into its bytes.
        const QByteArray bytes = line.toLatin1();
        const char *start = bytes.constData();
        char *end = nullptr;
        ReadRoot root {{std::strtod(start, &end), 0.0}, QString()};
        // Tells an imaginary part from a note: in "-0.5 -0.866i" a sign follows the blank, in "4
        // # not confirmed" a second blank does. The sign must touch its number. The conditions run
        // left to right and stop at the terminating NUL, so nothing past the end is read.
        if (*end == ' ' && (end[1] == '+' || end[1] == '-') && end[2] != ' ') {
            // Starts at the sign, not behind it, so strtod takes the sign as part of the number.
            const char *imaginary = end + 1;
            root.value.im = std::strtod(imaginary, &end);
            // end still at the start means there was no number. The increment steps over the 'i',
            // so that the checks below find end at the note or at the end of the line.
            if (end == imaginary || *end++ != 'i')
                return unreadable(start);
        }
        if (std::strncmp(end, "  # ", 4) == 0)
            root.note = QString::fromLatin1(end + 4);
        else if (*end != '\0')
            return unreadable(start);
        read.push_back(root);
    }
    return read;
}

} // namespace

// QTestLib pairs a slot with the one of the same name plus _data: that one fills a table first,
// then the test runs once for each row. A slot without such a partner runs once.
class ResultTextTest : public QObject
{
    Q_OBJECT
private slots:
    void complexTextForms_data();
    void complexTextForms();
    void polynomialTextTerms_data();
    void polynomialTextTerms();
    void rootLinesTextLines_data();
    void rootLinesTextLines();
    void radiusRoundsUp_data();
    void radiusRoundsUp();
    void reportTexts_data();
    void reportTexts();
    void multiplicityGroups_data();
    void multiplicityGroups();
    void beyondTheDoubles();
    void shownValuesKeepTheirCertificate();
    void struckValuesSayHowFarTheNearestRootIs();
    void nearestDoubleWhereItDiffers();
    void coloursReadOnEitherStyle_data();
    void coloursReadOnEitherStyle();
    void copiedRootsForms();
    void copiedRootsReadBack_data();
    void copiedRootsReadBack();
    void copiedPolynomialReadBack();
};

// A number has two forms. With an imaginary part below 1e-12 in magnitude it is written as a real;
// otherwise as "(re + (im)I)", where the plus is fixed and a minus sign stays inside the inner
// parentheses. The bound itself, 1e-12, already takes the long form.
void ResultTextTest::complexTextForms_data()
{
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    QTest::addColumn<QString>("expected");

    QTest::newRow("real") << 2.0 << 0.0 << "2";
    QTest::newRow("tiny positive imaginary dropped") << 2.0 << 5e-13 << "2";
    QTest::newRow("tiny negative imaginary dropped") << 2.0 << -5e-13 << "2";
    QTest::newRow("imaginary at the bound kept") << 2.0 << 1e-12 << "(2 + (1e-12)I)";
    QTest::newRow("negative imaginary at the bound kept") << 2.0 << -1e-12 << "(2 + (-1e-12)I)";
    QTest::newRow("zero real part written") << 0.0 << 1.0 << "(0 + (1)I)";
    QTest::newRow("minus sign inside the parentheses") << 0.0 << -1.0 << "(0 + (-1)I)";
    QTest::newRow("zero") << 0.0 << 0.0 << "0";
    QTest::newRow("negative whole number") << -6.0 << 0.0 << "-6";
    QTest::newRow("twelve significant digits") << 2.0 / 3.0 << 0.0 << "0.666666666667";
    // With 12 significant digits the exponent form starts at 10^12: 123456789012 still fits as a
    // whole number, while 1e12 in the next row does not.
    QTest::newRow("12-digit whole number") << 123456789012.0 << 0.0 << "123456789012";
    QTest::newRow("exponent above 11") << 1e12 << 0.0 << "1e+12";
    QTest::newRow("exponent below -4") << 1e-5 << 0.0 << "1e-05";
    QTest::newRow("complex root") << -0.5 << 1.5 << "(-0.5 + (1.5)I)";
    QTest::newRow("its conjugate") << -0.5 << -1.5 << "(-0.5 + (-1.5)I)";
    // A NaN compares false with any bound, so a test for "large enough" would drop it and print a
    // clean real number. The row demands that the NaN stays visible.
    QTest::newRow("NaN imaginary takes the long form")
        << 2.0 << std::numeric_limits<double>::quiet_NaN() << "(2 + (nan)I)";
}

void ResultTextTest::complexTextForms()
{
    QFETCH(double, re);
    QFETCH(double, im);
    QFETCH(QString, expected);
    QCOMPARE(complexText({re, im}), expected);
}

// Terms run from the highest power down, joined by a fixed plus. The constant alone stands in
// parentheses; the other coefficients are bare even when negative, as in "+ -6 x". Zero terms and
// coefficients of 1 are written out.
void ResultTextTest::polynomialTextTerms_data()
{
    QTest::addColumn<std::vector<Complex>>("coefficients");
    QTest::addColumn<QString>("expected");

    QTest::newRow("x^2 - 1") << realValues({1, 0, -1})
                             << "1 x<sup>2</sup> &nbsp; + &nbsp; 0 x &nbsp; + &nbsp; (-1) &nbsp; = "
                                "&nbsp; 0";
    QTest::newRow("degree 1: no exponent")
        << realValues({2, -3}) << "2 x &nbsp; + &nbsp; (-3) &nbsp; = &nbsp; 0";
    QTest::newRow("degree 3") << realValues({1, -6, 11, -6})
                              << "1 x<sup>3</sup> &nbsp; + &nbsp; -6 x<sup>2</sup> &nbsp; + "
                                 "&nbsp; 11 x &nbsp; + &nbsp; (-6) &nbsp; = &nbsp; 0";

    std::vector<double> alternating;
    // Gives 1, -2, 3 and so on to 23, so a term's coefficient tells its place: entry k has
    // magnitude k + 1 and belongs to x^(22 - k). A term that is skipped or swapped shows at once.
    for (int k = 0; k <= 22; ++k)
        alternating.push_back(k % 2 == 0 ? k + 1 : -(k + 1));
    QTest::newRow("degree 22") << realValues(alternating)
                               << "1 x<sup>22</sup> &nbsp; + &nbsp; "
                                  "-2 x<sup>21</sup> &nbsp; + &nbsp; "
                                  "3 x<sup>20</sup> &nbsp; + &nbsp; "
                                  "-4 x<sup>19</sup> &nbsp; + &nbsp; "
                                  "5 x<sup>18</sup> &nbsp; + &nbsp; "
                                  "-6 x<sup>17</sup> &nbsp; + &nbsp; "
                                  "7 x<sup>16</sup> &nbsp; + &nbsp; "
                                  "-8 x<sup>15</sup> &nbsp; + &nbsp; "
                                  "9 x<sup>14</sup> &nbsp; + &nbsp; "
                                  "-10 x<sup>13</sup> &nbsp; + &nbsp; "
                                  "11 x<sup>12</sup> &nbsp; + &nbsp; "
                                  "-12 x<sup>11</sup> &nbsp; + &nbsp; "
                                  "13 x<sup>10</sup> &nbsp; + &nbsp; "
                                  "-14 x<sup>9</sup> &nbsp; + &nbsp; "
                                  "15 x<sup>8</sup> &nbsp; + &nbsp; "
                                  "-16 x<sup>7</sup> &nbsp; + &nbsp; "
                                  "17 x<sup>6</sup> &nbsp; + &nbsp; "
                                  "-18 x<sup>5</sup> &nbsp; + &nbsp; "
                                  "19 x<sup>4</sup> &nbsp; + &nbsp; "
                                  "-20 x<sup>3</sup> &nbsp; + &nbsp; "
                                  "21 x<sup>2</sup> &nbsp; + &nbsp; "
                                  "-22 x &nbsp; + &nbsp; (23) &nbsp; = &nbsp; 0";
}

void ResultTextTest::polynomialTextTerms()
{
    QFETCH(std::vector<Complex>, coefficients);
    QFETCH(QString, expected);
    // The first argument is the number of coefficients, not the degree: 3 for x^2 - 1.
    QCOMPARE(polynomialText(int(coefficients.size()), coefficients.data()), expected);
}

void ResultTextTest::rootLinesTextLines_data()
{
    QTest::addColumn<std::vector<Complex>>("roots");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    const std::vector<Complex> pair = {{-1.0, 0.0}, {1.0, 0.0}};
    const std::vector<Complex> conjugates = {{-0.5, 1.5}, {-0.5, -1.5}};
    // The count decides, not the array: both entries exist, yet none is written. The count of 1
    // below checks the same from the other side.
    QTest::newRow("no roots") << pair << 0 << "";
    QTest::newRow("-1 and 1, each line closed") << pair << 2 << "-1<br>1<br>";
    QTest::newRow("only the first count entries") << pair << 1 << "-1<br>";
    QTest::newRow("conjugate pair") << conjugates << 2 << "(-0.5 + (1.5)I)<br>(-0.5 + (-1.5)I)<br>";
}

void ResultTextTest::rootLinesTextLines()
{
    QFETCH(std::vector<Complex>, roots);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(rootLinesText(count, roots.data()), expected);
}

// No application object is created, so tests here must keep to texts, colours and palettes and
// build no widget. The moc include needs the class above it, but not the slot bodies, some of
// which follow below.
QTEST_APPLESS_MAIN(ResultTextTest)
#include "resulttext_test.moc"

void ResultTextTest::reportTexts_data()
{
    // These rows run the real search through reportOf, so the counts in the expected sentences
    // depend on what that search finds. An empty outcome means that the search alone found every
    // root and there is nothing to explain.
    QTest::addColumn<std::vector<Complex>>("coefficients");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("struckThrough");
    QTest::addColumn<bool>("heading");

    QTest::newRow("(x-1)(x+1)") << realValues({1, 0, -1}) << QString() << 0 << false;
    QTest::newRow("x(x+1)(x-1)(x-2)...(x-9)")
        << realValues(
               {1, -44, 825, -8580, 53823, -206052, 454355, -449020, -146124, 663696, -362880, 0})
        << QString("The search found 1 of 11 roots; completion found the other 10.") << 0 << true;
    QTest::newRow("x^12+60000x^10-1e9")
        << realValues({1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9})
        << QString("The search listed 12 roots; 10 of them are not roots of this polynomial, and "
                   "completion found the 10 true ones.")
        << 10 << true;
    QTest::newRow("x(x-1e-8)") << realValues({1, -1e-8, 0})
                               << QString("The search listed 2 roots; 2 of them are not roots of "
                                          "this polynomial, and completion found the 2 true ones.")
                               << 2 << true;
}

// The search's false roots are struck through, one mark each; the added ones follow a heading.
void ResultTextTest::reportTexts()
{
    QFETCH(std::vector<Complex>, coefficients);
    QFETCH(QString, outcome);
    QFETCH(int, struckThrough);
    QFETCH(bool, heading);
    const int degree = int(coefficients.size()) - 1;
    const polyroots::RootReport report = reportOf(coefficients);

    QCOMPARE(outcomeText(report, degree), outcome);
    const QString list = reportText(report);
    QCOMPARE(list.count("<s>"), struckThrough);
    QCOMPARE(list.contains("Found by completion (not by the search):"), heading);
    // Each root ends in one line break, and the heading brings two more. For x(x-1e-8) that makes
    // 2 false roots + 2 added ones + 2 = 6.
    QCOMPARE(list.count("<br>"), report.searchCount + report.addedCount + (heading ? 2 : 0));
    // With nothing struck and nothing added the list must equal the plain root lines to the
    // character, with no extra markup.
    if (!heading && struckThrough == 0) {
        std::vector<Complex> found;
        // The search's roots fill the first searchCount entries of the report.
        for (int i = 0; i < report.searchCount; ++i)
            found.push_back(report.roots[i].value);
        QCOMPARE(list, rootLinesText(report.searchCount, found.data()));
    }
}

// Each kind of line once; 2^-42 lies below the list's 1e-12 and is still written.
void ResultTextTest::copiedRootsForms()
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    // The imaginary part of the complex cube roots of 1, a value that needs its full run of digits
    // to read back.
    const double halfRootThree = std::sqrt(3.0) / 2;
    polyroots::RootReport report;
    report.roots = {
        ListedRoot {{-2, 0}, RootStage::search, true, 0.0, 1},
        ListedRoot {{0.1, 0}, RootStage::search, true, 1e-17, 1},
        ListedRoot {{1e20, 0}, RootStage::search, true, 0.0, 1},
        ListedRoot {{-0.5, halfRootThree}, RootStage::search, true, 1e-16, 1},
        ListedRoot {{-0.5, -halfRootThree}, RootStage::search, true, 1e-16, 1},
        ListedRoot {{2, std::ldexp(1.0, -42)}, RootStage::search, true, 1e-15, 1},
        ListedRoot {{4, 0}, RootStage::search, false, 0.5, 1},
        ListedRoot {{3, 0}, RootStage::completion, true, 1e-15, 1},
        ListedRoot {{1, -1}, RootStage::completion, false, 0.1, 2},
    };
    // The copy writes up to 17 significant digits, enough to give any double back, so 0.1 appears
    // as 0.10000000000000001. A zero imaginary part is left out. A note appears only for a root
    // from completion or one not confirmed, and the radius is not copied.
    QCOMPARE(copiedRootsText(report),
        QString("-2\n"
                "0.10000000000000001\n"
                "1e+20\n"
                "-0.5 +0.8660254037844386i\n"
                "-0.5 -0.8660254037844386i\n"
                "2 +2.2737367544323206e-13i\n"
                "4  # not confirmed\n"
                "3  # completion\n"
                "1 -1i  # completion, not confirmed\n"));
    QCOMPARE(copiedRootsText(polyroots::RootReport()), QString());
}

void ResultTextTest::copiedRootsReadBack_data()
{
    QTest::addColumn<std::vector<Complex>>("coefficients");
    QTest::newRow("x^3-2x^2-5x+6") << realValues({1, -2, -5, 6});
    QTest::newRow("x^2+x+1") << realValues({1, 1, 1});
    // Both search roots are false; completion finds the true ones.
    QTest::newRow("x(x-1e-8)") << realValues({1, -1e-8, 0});
    // Ten of the search's twelve are false, and completion adds ten, complex ones among them.
    QTest::newRow("x^12+60000x^10-1e9")
        << realValues({1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9});
}

// Every listed root reads back to the bits of its proven nearest double (of its value where it
// has none), in the list's order, with its stage's note.
void ResultTextTest::copiedRootsReadBack()
{
    QFETCH(std::vector<Complex>, coefficients);
    const polyroots::RootReport report = reportOf(coefficients);

    const std::vector<ReadRoot> read = readRoots(copiedRootsText(report));
    // Comes before the loop, which indexes the report by the size of what was read. It also
    // catches the empty vector that readRoots returns for a bad line.
    QCOMPARE(read.size(), report.roots.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const polyroots::ListedRoot &listed = report.roots[i];
        const QByteArray where = QByteArray::number(qulonglong(i));
        // The copy prefers the proven nearest double to the value in the list, so the expected
        // number has to be chosen by the same rule.
        const Complex copied = listed.nearest ? *listed.nearest : listed.value;
        QVERIFY2(sameBits(read[i].value.re, copied.re), where);
        QVERIFY2(sameBits(read[i].value.im, copied.im), where);
        // The report's own rule: a nearest double is present exactly when the root is confirmed.
        // An unconfirmed root is therefore copied by its listed value.
        QVERIFY2(listed.nearest.has_value() == listed.confirmed, where);
        const bool added = listed.stage == polyroots::RootStage::completion;
        QVERIFY2(read[i].note.contains("completion") == added, where);
        QVERIFY2(read[i].note.contains("not confirmed") == !listed.confirmed, where);
    }
}

// The dialog's reader gives back the very doubles, also those without a short decimal form.
void ResultTextTest::copiedPolynomialReadBack()
{
    // The zeros in the third row, two of them at the end, must come back as coefficients though
    // they add nothing to the sum. The last row mixes fractions that have no short decimal with
    // the very small 1e-300.
    const std::vector<std::vector<double>> cases = {
        {1, -2, -5, 6},
        {-1, 4.5},
        {0.01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e10, 0, 0},
        {1.0 / 3, -0.1, 2.0 / 7, 1e-300, -9999999999.999998},
    };
    for (const std::vector<double> &coefficients : cases) {
        const std::vector<Complex> complexCoefficients = realValues(coefficients);
        const QString text
            = copiedPolynomialText(int(coefficients.size()), complexCoefficients.data());
        // The same text goes through the parser, so writer and reader are checked against each
        // other; the fixed string after the loop keeps them from drifting together into another
        // format.
        const polyroots::ParsedPolynomial parsed = polyroots::parsePolynomial(text.toStdString());
        QVERIFY2(parsed.ok(), qPrintable(text + ": " + QString::fromStdString(parsed.message)));
        QCOMPARE(parsed.coefficients.size(), coefficients.size());
        for (std::size_t i = 0; i < coefficients.size(); ++i)
            QVERIFY2(sameBits(parsed.coefficients[i], coefficients[i]), qPrintable(text));
    }
    // The temporary vector lives until the end of the full statement, so its data() pointer is
    // valid during the call.
    QCOMPARE(
        copiedPolynomialText(4, realValues({1, -2, -5, 6}).data()), QString("x^3 - 2x^2 - 5x + 6"));
}

// Each case states the decimal value of its double, so the rounding up can be read off.
void ResultTextTest::radiusRoundsUp_data()
{
    // A radius is shown with two significant digits, rounded up and never down: a smaller number
    // would claim a disc that need not hold the root. 3.8463 becomes 3.9 where ordinary rounding
    // gives 3.8. A value that two digits express exactly stays as it is.
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("expected");

    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("3.84629999… shows 3.9, not 3.8") << 3.8463 << "3.9";
    QTest::newRow("4.22650000…28e-05 shows 4.3e-05") << 4.2265e-05 << "4.3e-05";
    QTest::newRow("0.5 is exact") << 0.5 << "0.5";
    QTest::newRow("0.25 is exact") << 0.25 << "0.25";
    QTest::newRow("2 is exact") << 2.0 << "2";
    QTest::newRow("22: two digits, no exponent") << 22.0 << "22";
    QTest::newRow("10 keeps its zero") << 10.0 << "10";
    // The nearest double to 1/10 is slightly more than 1/10, so "0.1" would be too small and the
    // next step up is 0.11. The double for 0.3 is slightly less than 3/10, so "0.3" is already an
    // upper bound.
    QTest::newRow("the double 0.1 lies above 1/10") << 0.1 << "0.11";
    QTest::newRow("the double 1e-05 lies above 10^-5") << 1e-05 << "1.1e-05";
    QTest::newRow("the double 0.3 lies below 3/10") << 0.3 << "0.3";
    QTest::newRow("9.91 carries into 10") << 9.91 << "10";
    // The next two-digit value above 99.5 is 100, and with two digits of precision a number from
    // 100 on takes the exponent form.
    QTest::newRow("99.5 carries into the exponent form") << 99.5 << "1e+02";
    QTest::newRow("100 is written with an exponent") << 100.0 << "1e+02";
    // Rounding up gives 1.0e-04. The exponent -4 is still written in fixed form, so the text
    // changes its style along with its value.
    QTest::newRow("9.9599…e-05 carries out of the exponent form") << 9.96e-05 << "0.0001";
    QTest::newRow("the smallest subnormal, 4.94…e-324") << std::ldexp(1.0, -1074) << "5e-324";
    QTest::newRow("the largest double, 1.797…e+308")
        << std::numeric_limits<double>::max() << "1.8e+308";
    QTest::newRow("0: an exact root") << 0.0 << "0";
    QTest::newRow("infinity: no disc") << infinity << "\u221e";
    // A NaN gives no bound at all, so it is shown like an infinite radius and not as a number.
    QTest::newRow("NaN claims nothing") << std::numeric_limits<double>::quiet_NaN() << "\u221e";
}

void ResultTextTest::radiusRoundsUp()
{
    QFETCH(double, radius);
    QFETCH(QString, expected);
    QCOMPARE(radiusText(radius), expected);
}

// Values of 1e6 and more, so that the discs confirm them as the engine's would.
void ResultTextTest::multiplicityGroups_data()
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    QTest::addColumn<polyroots::RootReport>("report");
    QTest::addColumn<QStringList>("notes"); // the notes of the list, in order
    QTest::addColumn<int>("followers"); // tooltip lines pointing to their group

    // The value lies about 2.5e-08 from -1, well inside its radius of 4.2265e-07, which the list
    // rounds up to 4.3e-07.
    const ListedRoot cluster {{-0.999999975355, 0.0}, RootStage::completion, true, 4.2265e-07, 11};
    QTest::newRow("(x+1)^11: eleven entries, one note")
        << reportWith({entries(11, cluster)}) << QStringList {"11 roots within 4.3e-07"} << 10;
    QTest::newRow("(x-1)^2 exact: radius 0")
        << reportWith({entries(2, {{1, 0}, RootStage::completion, true, 0.0, 2})})
        << QStringList {"exact, multiplicity 2"} << 1;
    // A confirmed group has one note, on its first entry. In the unconfirmed group the later
    // entries still say "not confirmed", which makes 1 + 3 = 4 notes. Each group of three has two
    // followers, 4 in all.
    QTest::newRow("two triple roots: a note each")
        << reportWith({entries(3, {{1e6, 0}, RootStage::completion, true, 1e-5, 3}),
               entries(3, {{2e6, 0}, RootStage::completion, false, 0.5, 3})})
        << QStringList {"3 roots within 1.1e-05", "3 roots within 0.5, not confirmed",
               "not confirmed", "not confirmed"}
        << 4;
    // A group closes once it has as many entries as its multiplicity. The first two entries fill
    // one group, the third opens another, so there are two notes and one follower although all
    // three entries are equal.
    QTest::newRow("three entries of a double root: a second group starts")
        << reportWith({entries(3, {{1e6, 0}, RootStage::completion, true, 0.25, 2})})
        << QStringList {"2 roots within 0.25", "2 roots within 0.25"} << 1;
    QTest::newRow("simple roots: one disc each")
        << reportWith({entries(1, {{1e6, 0}, RootStage::completion, true, 0.25, 1}),
               entries(1, {{1e6, 0}, RootStage::completion, true, 0.25, 1})})
        << QStringList {"\u00b1 0.25", "\u00b1 0.25"} << 0;
    // Value, radius and multiplicity agree and only the stage differs, yet no entry may point to
    // the other.
    QTest::newRow("search roots do not join the added ones' group")
        << reportWith({entries(1, {{1, 0}, RootStage::search, true, 0.0, 2}),
               entries(1, {{1, 0}, RootStage::completion, true, 0.0, 2})})
        << QStringList {"exact, multiplicity 2"} << 0;
}

// A multiple root reads as one group, its note once and never "×k" on each line.
void ResultTextTest::multiplicityGroups()
{
    QFETCH(polyroots::RootReport, report);
    QFETCH(QStringList, notes);
    QFETCH(int, followers);

    const QString list = reportText(report);
    QStringList found;
    // Captures the text between the tags in list order, so the comparison checks the order of the
    // notes as well as their wording.
    QRegularExpression note("<small>([^<]*)</small>");
    for (auto match = note.globalMatch(list); match.hasNext();)
        found << match.next().captured(1);
    QCOMPARE(found, notes);
    // The 2 is for the heading, which appears in all these rows because each holds at least one
    // completion root.
    QCOMPARE(list.count("<br>"), int(report.roots.size()) + 2);
    const QString tooltip = certificateText(report);
    QVERIFY(!list.contains("\u00d7") && !tooltip.contains("\u00d7"));
    // The tooltip has one line per root, and its last line is not closed, so the pieces of the
    // split equal the roots.
    QCOMPARE(tooltip.split('\n').size(), int(report.roots.size()));
    QCOMPARE(tooltip.count("in the group of"), followers);
}

// 1 + 1e-13 and 1 + 2e-13 both show as "1" in 12 digits: the first one's disc, grown by its
// shift, still holds it alone and is confirmed with the grown radius; the second one's would
// reach the first root too, so nothing is known of its value as shown, and it is struck through.
void ResultTextTest::shownValuesKeepTheirCertificate()
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    const polyroots::RootReport report
        = reportWith({entries(1, {{1 + 1e-13, 0}, RootStage::search, true, 1e-16, 1}),
            entries(1, {{1 + 2e-13, 0}, RootStage::search, true, 1e-16, 1})});
    const QStringList tooltip = certificateText(report).split('\n');
    QCOMPARE(tooltip.size(), 2);
    // The shift of about 1e-13 plus the radius of 1e-16 comes to a little over 1e-13, which rounds
    // up to 1.1e-13. This disc around 1 ends well short of the second root at 1 + 2e-13.
    QCOMPARE(tooltip[0], QString("1  \u00b1 1.1e-13  search, confirmed"));
    // Here the shift is 2e-13, so the disc around 1 also covers the root at 1 + 1e-13. No radius
    // can then tell the two apart, and the tooltip gives infinity.
    QCOMPARE(tooltip[1], QString("1  \u00b1 \u221e  search, not confirmed"));
    const QString list = reportText(report);
    QCOMPARE(list.count("<s>"), 1);
    QVERIFY2(list.contains("not confirmed as shown: its digits do not tell it from a neighbouring "
                           "root"),
        qPrintable(list));
}

// A struck value shown with 12 digits says how far its nearest root may be: a finite distance
// that holds for the value as shown, even where the grown disc may reach further roots. Ten of
// x^12 + 60000x^10 - 1e9's search values are false; the true roots are the confirmed entries'.
void ResultTextTest::struckValuesSayHowFarTheNearestRootIs()
{
    const polyroots::RootReport report
        = reportOf(realValues({1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9}));
    const QString list = reportText(report);
    // Captures the distance as text, so a distance written as the infinity sign is found here and
    // refused in the loop.
    const QRegularExpression stated(
        QStringLiteral("\\(not a root: the nearest may be ([^ ]+) away\\)"));
    int struck = 0;
    for (QRegularExpressionMatchIterator it = stated.globalMatch(list); it.hasNext(); ++struck) {
        const QString distance = it.next().captured(1);
        QVERIFY2(distance != QStringLiteral("\u221e"), qPrintable(list));
    }
    QCOMPARE(struck, 10);
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const polyroots::ListedRoot &root = report.roots[i];
        // Only the search's unconfirmed values are struck through; confirmed and completion
        // entries make no such statement.
        if (root.confirmed || root.stage != polyroots::RootStage::search)
            continue;
        const polyroots::ShownRoot shown = shownCertificate(report, i);
        // Starting from infinity makes the check fail for a finite reach if the report held no
        // confirmed root to measure against.
        double nearest = std::numeric_limits<double>::infinity();
        for (const polyroots::ListedRoot &truth : report.roots)
            if (truth.confirmed)
                nearest = std::min(nearest, modulus(truth.value - shown.value) - truth.radius);
        // The true root lies somewhere in its disc, so the distance to the centre less the radius
        // is the least it can be from the shown value. The stated reach may not be smaller than
        // that.
        QVERIFY2(nearest <= shown.reach, qPrintable(QString::number(i)));
    }
}

// A value beyond the doubles' range (here the root 10^309 of 0.01x - 1e307) is said to be so,
// never shown as a number nor confirmed.
void ResultTextTest::beyondTheDoubles()
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    const double infinity = std::numeric_limits<double>::infinity();
    // The entry claims to be confirmed with radius 0, and the texts still have to call it not
    // confirmed: the infinite value overrides the flag.
    const polyroots::RootReport report
        = reportWith({entries(1, {{infinity, 0.0}, RootStage::completion, true, 0.0, 1}),
            entries(1, {{-1.0, 0.0}, RootStage::completion, true, 1e-16, 1})});

    const QString list = reportText(report);
    QVERIFY(!list.contains("inf"));
    QCOMPARE(list.count("a value beyond the range of doubles</i> <small>not confirmed"), 1);
    QCOMPARE(certificateText(report),
        QString("a value beyond the range of doubles  completion, not confirmed\n"
                "-1  \u00b1 1e-16  completion, confirmed"));
    // The value beyond the range still counts among the 2 that completion found; the extra
    // sentence comes on top of the usual one.
    QCOMPARE(outcomeText(report, 2),
        QString("The search found 0 of 2 roots; completion found the other 2. 1 listed value "
                "lies beyond the range of doubles (modulus above 1.8e+308): it cannot be shown as "
                "a number."));
}

// The list keeps the search's value; its tooltip and Copy Roots give the proven nearest double,
// the tooltip only where it differs.
void ResultTextTest::nearestDoubleWhereItDiffers()
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    // The last member is the nearest double, which the other hand-made entries leave out and so
    // have empty.
    const polyroots::RootReport report
        = reportWith({entries(1,
                          {{0.29191371632318991, 0.069184836193074237}, RootStage::search, true,
                              2.7e-7, 1, Complex {0.29191346117394718, 0.069184761222732052}}),
            entries(1, {{-2.0, 0.0}, RootStage::search, true, 0.0, 1, Complex {-2.0, 0.0}})});
    // The radius 2.7e-7 grows by the small shift to 12 digits and is then rounded up to 2.8e-07.
    // For -2 the nearest double equals the value, so its line ends after "confirmed".
    QCOMPARE(certificateText(report),
        QString("(0.291913716323 + (0.0691848361931)I)  \u00b1 2.8e-07  search, confirmed  "
                "nearest double 0.29191346117394718 +0.069184761222732052i\n"
                "-2  \u00b1 0  search, confirmed"));
    QCOMPARE(copiedRootsText(report), QString("0.29191346117394718 +0.069184761222732052i\n-2\n"));
    // The nearest double begins with 0.29191346 and the listed value with 0.29191371, so this
    // prefix would show up only if the list had taken the wrong one.
    QVERIFY(!reportText(report).contains("0.29191346"));
}

// The greys follow from the 5/8 rule, channel by channel. On white with black text, 255 less 5/8
// of 255 is about 96, hex 60. On the near black style the red channel is 35 + 5/8 of (239 - 35) =
// 162.5, rounded to 163, hex a3.
void ResultTextTest::coloursReadOnEitherStyle_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QString>("grey");

    QTest::newRow("light: black on white") << QColor(Qt::white) << QColor(Qt::black) << "#606060";
    QTest::newRow("dark: light grey on near black")
        << QColor(0x23, 0x26, 0x29) << QColor(0xef, 0xf0, 0xf1) << "#a3a4a6";
    QTest::newRow("dark: white on black") << QColor(Qt::black) << QColor(Qt::white) << "#9f9f9f";
}

// Both colours reach 4.5:1 (the usual bar for small text) against the window's background; the
// grey lies 5/8 of the way from it to the text; the list takes the colours it is given.
void ResultTextTest::coloursReadOnEitherStyle()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QString, grey);
    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    const ReportColours colours = reportColours(palette);

    // The relative luminance of the web accessibility guidelines: each sRGB channel is made
    // linear, then weighted by how bright the eye sees it. The weights add up to 1, so black gives
    // 0 and white gives 1.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    // Taking the larger luminance on top makes the order of the colours irrelevant. The ratio runs
    // from 1 for equal colours to 21 for black and white; the grey 606060 on white reaches about
    // 6.3.
    const auto contrast = [&](const QColor &a, const QColor &b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    QVERIFY2(contrast(colours.added, background) >= 4.5, qPrintable(colours.added.name()));
    QVERIFY2(contrast(colours.falseRoot, background) >= 4.5, qPrintable(colours.falseRoot.name()));
    // Contrast says nothing about hue, so this asks for a clear red: more than twice the stronger
    // of the other two channels.
    QVERIFY(colours.falseRoot.red()
        > 2 * std::max(colours.falseRoot.green(), colours.falseRoot.blue()));
    QCOMPARE(colours.added.name(), grey);

    using polyroots::ListedRoot;
    using polyroots::RootStage;
    const polyroots::RootReport report
        = reportWith({entries(1, {{4, 0}, RootStage::search, false, 0.5, 1}),
            entries(1, {{3, 0}, RootStage::completion, true, 1e-15, 1})});
    const QString list = reportText(report, colours);
    // Colour and mark are checked as one piece of markup, so a right colour on the wrong root
    // fails: the false root has its colour around the strike-through, the added one around
    // italics.
    QVERIFY(list.contains("color:" + colours.falseRoot.name() + "\"><s>4</s>"));
    QVERIFY(list.contains("color:" + colours.added.name() + "\"><i>3</i>"));
}

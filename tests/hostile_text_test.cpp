// Texts from the files that look like markup or are huge: the real labels and
// message boxes show them as they stand, and a box never has to lay out a
// megabyte. Markup such as <img src="/dev/zero"> would make Qt read that file
// without end if it were taken as rich text; a link would be clickable.
#include "support/EntrySteps.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const std::string kImage = "<img src=\"/dev/zero\">";
const std::string kLink = "<a href=\"file:///etc/passwd\">AOK</a>";

// The real message boxes the program shows, looked at and closed with OK.
class RealBoxes {
public:
    RealBoxes()
    {
        SetMessageBoxHandler({});
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Texts.push_back(box->text());
            Formats.push_back(box->textFormat());
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(10);
    }
    std::vector<QString> Texts;
    std::vector<Qt::TextFormat> Formats;

private:
    QTimer timer_;
};

std::unique_ptr<TForm1> Start(const std::string& masterFile)
{
    auto form = std::make_unique<TForm1>(
        QStringList{QString::fromStdString(masterFile), QString::fromStdString(LaunchToken())});
    form->show();
    QApplication::processEvents();
    return form;
}

} // namespace

TEST(HostileText, CompanyNameShowsAsItStands)
{
    TempDir dir;
    MasterDataBuilder company = SmallCompany();
    company.CompanyName = kImage + kLink;
    company.WriteTo(dir.File("STAMMD"));
    RealBoxes boxes;
    auto form = Start(dir.File("STAMMD"));
    ASSERT_FALSE(form->StartupRefused());
    EXPECT_EQ(form->Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(form->Label2->text(), QString::fromStdString(kImage + kLink));
    EXPECT_TRUE(boxes.Texts.empty());
}

TEST(HostileText, ShortNameAndPathAreQuotedAsTheyStandInRealBoxes)
{
    {
        TempDir dir;
        MasterDataBuilder company = SmallCompany();
        company.Fund(7, "09", kLink, "Innungskrankenkasse", "");
        company.WriteTo(dir.File("STAMMD"));
        RealBoxes boxes;
        auto form = Start(dir.File("STAMMD"));
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Formats[0], Qt::PlainText);
        EXPECT_EQ(boxes.Texts[0], U("Die Betriebsnr. der Krankenkasse <a href=\"file:///etc/passwd\">AOK</a> in "
                                    "Stammdaten/Krankenkassendaten fehlt oder ist unvollständig!\n\nTragen Sie diese "
                                    "erst korrekt ein."));
    }
    {
        RealBoxes boxes;
        auto form = Start("/tmp/" + kImage + "/STAMMD");
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Formats[0], Qt::PlainText);
        EXPECT_EQ(boxes.Texts[0], U("Unzulässiger Aufruf! Die Datei mit den Stammdaten /tmp/<img src=\"/dev/zero\">/"
                                    "STAMMD ist nicht vorhanden."));
    }
}

TEST(HostileText, StoredAmountsAreQuotedAsTheyStandAndCutWhenHuge)
{
    struct Case {
        std::string Amount;
        QString Quoted; // as the refusal of the transfer quotes it
    };
    const Case cases[] = {
        {kImage, QString::fromStdString(kImage)},
        // As long as a store line may be: 12 + 994 + 18 characters.
        {std::string(994, '9'), QString(500, QLatin1Char('9')) + QStringLiteral("...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Amount.substr(0, 30));
        TempDir dir;
        SmallCompany().WriteTo(dir.File("STAMMD"));
        dir.Write("BNWZW.TMP", "07;87654321;" + c.Amount + ";;;;;;;;;;;;;;;;;;\r\n");
        RealBoxes boxes;
        auto form = Start(dir.File("STAMMD"));
        ASSERT_FALSE(form->StartupRefused());
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Formats[0], Qt::PlainText);
        EXPECT_TRUE(boxes.Texts[0].contains(c.Quoted)) << boxes.Texts[0].left(200).toStdString();
        EXPECT_LT(boxes.Texts[0].size(), 1000) << "the box lays out no megabyte";
        EXPECT_FALSE(dir.Exists("BNW-212")) << "refused before any export file";
    }
}

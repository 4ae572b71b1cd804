#include "reports/ui/report_frame.h"

#include "project/store/session.h"
#include "support/scripted_ui_services.h"
#include "support/temp_dir.h"
#include "template_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

using platform::Answer;
using reports::ReportRequest;
using testing_support::ScriptedUiServices;
using testing_support::TempDir;

namespace {

QByteArray bytes_of(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

const ReportRequest kOutletProtection{"OUTLETPROTECTION.xlsr", reports::kOutletProtectionDialog,
                                      reports::StartFolder::LastFolder, true, false};
const ReportRequest kCulvert{"CULVERT_REPORT.xlsr", reports::kCulvertReportDialog,
                             reports::StartFolder::LastFolder, false, false};
const ReportRequest kSummary{"TR55_RCN_SUMMARY.xlsr", reports::kRcnReportDialog,
                             reports::StartFolder::ProgramFolder, false, true};

class ReportFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        session.ProgramDir = reports_testing::program_folder();
    }

    // Writes a report whose fill puts "filled" in A1, counting the fills.
    std::optional<std::string> write(const ReportRequest& request)
    {
        return reports::write_report(session, ui, request, [this](xlsx::Sheet& sheet) {
            ++fills;
            sheet.set_text("A1", "filled");
        });
    }

    project::Session session;
    ScriptedUiServices ui;
    TempDir dir;
    int fills = 0;
};

}  // namespace

TEST_F(ReportFrame, NoNameGivesTheMessageAndNoFile)
{
    const std::optional<std::string> no_names[] = {std::nullopt, std::string(), std::string("*.xlsx")};
    for (const auto& name : no_names) {
        SCOPED_TRACE(name ? "\"" + *name + "\"" : "cancel");
        ui.messages.clear();
        ui.files = {name};
        EXPECT_FALSE(write(kOutletProtection));
        EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"No File Name selected!"});
        EXPECT_EQ(ui.messages.back().icon, platform::Icon::Warning);
    }
    EXPECT_EQ(fills, 0);
    EXPECT_TRUE(QDir(dir.root()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(session.LastFolder.empty());
}

TEST_F(ReportFrame, TheDialogAsksOnceWithTheWritersTexts)
{
    const std::string path = dir.path("report.xlsx").toStdString();
    ui.files = {path};
    ASSERT_EQ(write(kOutletProtection), path);
    ASSERT_EQ(ui.file_requests.size(), 1u);
    const auto& r = ui.file_requests[0];
    EXPECT_EQ(r.mode, platform::FileRequest::Mode::Save);
    EXPECT_EQ(r.title, "Enter New File Name for OUTLET PROTECTION");
    EXPECT_EQ(r.filter, "OUTLET PROTECTION files (*.xlsx)");
    EXPECT_EQ(r.default_suffix, "xlsx");
    EXPECT_FALSE(r.confirm_overwrite);
    EXPECT_EQ(r.start_folder, session.ProgramDir);
    EXPECT_EQ(ui.files_opened, std::vector<std::string>{path});
    EXPECT_EQ(ui.busy_depth, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReportFrame, AnExistingFileIsReplacedOnlyAfterYes)
{
    const std::string path = dir.path("old.xlsx").toStdString();
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("last week's report");
    }
    ui.files = {path};
    ui.answers = {Answer::No};
    EXPECT_FALSE(write(kCulvert));
    EXPECT_EQ(ui.message_texts(), std::vector<std::string>{"File Already Exists!   Overwrite?"});
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Warning);
    EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(bytes_of(path), QByteArray("last week's report"));
    EXPECT_EQ(fills, 0);

    ui.files = {path};
    ui.answers = {Answer::Yes};
    EXPECT_EQ(write(kCulvert), path);
    common::Outcome outcome = common::Outcome::success();
    auto book = xlsx::Workbook::open(path, outcome);
    ASSERT_TRUE(book) << outcome.message();
    EXPECT_EQ(book->first_sheet().value("A1"), xlsx::CellValue(std::string("filled")));
}

TEST_F(ReportFrame, AMissingTemplateIsNamedBeforeAnyDialog)
{
    session.ProgramDir = dir.root().toStdString();
    EXPECT_FALSE(write(kOutletProtection));
    EXPECT_TRUE(ui.file_requests.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The report template OUTLETPROTECTION.xlsr was not found in " +
                                       dir.root().toStdString() + ".");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Warning);
    EXPECT_FALSE(ui.messages[0].system_modal);

    EXPECT_FALSE(write(kSummary));
    EXPECT_TRUE(ui.messages.back().system_modal);  // the summary's failures are system-modal
}

TEST_F(ReportFrame, AFailedSaveIsToldAndLeavesTheFileAsItWas)
{
    const std::string path = dir.path("taken").toStdString();
    QDir(dir.root()).mkdir("taken");  // a folder where the file should go: the rename fails
    ui.files = {path};
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(write(kCulvert));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].text.find(path), std::string::npos) << ui.messages[1].text;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
    EXPECT_TRUE(ui.files_opened.empty());
    EXPECT_EQ(ui.busy_depth, 0);
}

TEST_F(ReportFrame, StartFolderFollowsTheOutletProtectionReportButNotTheSummary)
{
    QDir(dir.root()).mkdir("X");
    const std::string folder_x = dir.path("X").toStdString();
    ui.files = {folder_x + "/outlet.xlsx"};
    ASSERT_TRUE(write(kOutletProtection));
    EXPECT_EQ(session.LastFolder, folder_x);

    ui.files = {dir.path("culvert.xlsx").toStdString()};
    ASSERT_TRUE(write(kCulvert));
    EXPECT_EQ(ui.file_requests.back().start_folder, folder_x);
    EXPECT_EQ(session.LastFolder, folder_x);  // the culvert report does not move it

    ui.files = {dir.path("summary.xlsx").toStdString()};
    ASSERT_TRUE(write(kSummary));
    EXPECT_EQ(ui.file_requests.back().start_folder, session.ProgramDir);
    EXPECT_EQ(session.LastFolder, folder_x);
}

TEST_F(ReportFrame, WithoutASpreadsheetProgramTheUserLearnsWhereTheReportIs)
{
    ui.open_file_succeeds = false;
    const std::string path = dir.path("r.xlsx").toStdString();
    ui.files = {path};
    EXPECT_EQ(write(kCulvert), path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(path), std::string::npos);
}

TEST_F(ReportFrame, AFillThatThrowsIsToldAndWritesNothing)
{
    const std::string path = dir.path("r.xlsx").toStdString();
    ui.files = {path};
    const auto written = reports::write_report(session, ui, kCulvert, [](xlsx::Sheet&) {
        throw std::runtime_error("out of memory");
    });
    EXPECT_FALSE(written);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("out of memory"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_EQ(ui.busy_depth, 0);
}

TEST_F(ReportFrame, AFolderThatCannotTakeTheReportStartsTheDialogInTheDocumentsFolder)
{
    const std::string documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    session.LastFolder = dir.path("gone").toStdString();  // removed since it was last used
    EXPECT_EQ(reports::report_start_folder(session, reports::StartFolder::LastFolder), documents);
    EXPECT_EQ(reports::report_start_folder(session, reports::StartFolder::ProgramFolder), session.ProgramDir);
    if (::geteuid() != 0) {  // root writes into read-only folders
        QFile::setPermissions(dir.root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        session.ProgramDir = dir.root().toStdString();
        EXPECT_EQ(reports::report_start_folder(session, reports::StartFolder::ProgramFolder), documents);
        QFile::setPermissions(dir.root(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST_F(ReportFrame, ATextCutToFitACellIsToldNamingItsCellAndTheReportStillOpens)
{
    // Fault: a text longer than a cell holds went into the report whole, without a word.
    const std::string path = dir.path("long.xlsx").toStdString();
    ui.files = {path};
    ASSERT_EQ(reports::write_report(session, ui, kOutletProtection,
                                    [](xlsx::Sheet& sheet) {
                                        sheet.set_text("A1", std::string(40000, 'n'));
                                        sheet.set_text("B2", "short");
                                    }),
              path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The report was saved as " + path +
                                       ", but a text was longer than a spreadsheet cell holds (32767 characters) and "
                                       "cut to fit, marked at the end: A1.");
    EXPECT_EQ(ui.files_opened, std::vector<std::string>{path});
}

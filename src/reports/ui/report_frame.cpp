#include "reports/ui/report_frame.h"

#include "common/words.h"
#include "platform/ui/ui_services.h"
#include "project/store/session.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>
#include <vector>

namespace reports {

namespace {

void warn(platform::UiServices& ui, const ReportRequest& request, const std::string& text)
{
    platform::Message m;
    m.text = text;
    m.icon = platform::Icon::Warning;
    m.system_modal = request.system_modal_failures;
    ui.ask(m);
}

QString program_folder(const project::Session& session)
{
    return session.ProgramDir.empty() ? QDir::currentPath() : QString::fromStdString(session.ProgramDir);
}

}  // namespace

std::string report_start_folder(const project::Session& session, StartFolder start)
{
    QString folder = program_folder(session);
    if (start == StartFolder::LastFolder && !session.LastFolder.empty())
        folder = QString::fromStdString(session.LastFolder);
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!documents.isEmpty()) folder = documents;
    }
    return folder.toStdString();
}

std::optional<std::string> write_report(project::Session& session, platform::UiServices& ui,
                                        const ReportRequest& request, const FillCells& fill)
{
    // The template first: without it there is nothing to fill, so no file is asked for.
    const QString folder = program_folder(session);
    const QString template_name = QString::fromUtf8(request.template_name.data(),
                                                    static_cast<qsizetype>(request.template_name.size()));
    const QString template_path = QDir(folder).filePath(template_name);
    if (!QFileInfo(template_path).isFile()) {
        warn(ui, request, "The report template " + template_name.toStdString() + " was not found in " +
                              QDir::toNativeSeparators(folder).toStdString() + ".");
        return std::nullopt;
    }

    platform::FileRequest dialog;
    dialog.mode = platform::FileRequest::Mode::Save;
    dialog.title = std::string(request.dialog.title);
    dialog.filter = std::string(request.dialog.filter);
    dialog.start_folder = report_start_folder(session, request.start);
    dialog.default_suffix = "xlsx";
    dialog.confirm_overwrite = false;  // asked once, below
    const auto chosen = ui.choose_file(dialog);
    if (!chosen || chosen->empty() || *chosen == "*.xlsx") {
        ui.tell(std::string(kNoFileNameMessage), platform::Icon::Warning);
        return std::nullopt;
    }
    const std::string path = *chosen;
    const QFileInfo target(QString::fromStdString(path));
    if (target.exists() &&
        !ui.ask_yes_no(std::string(kOverwriteQuestion), platform::Icon::Warning, {}, platform::Answer::No))
        return std::nullopt;

    if (request.remember_folder && request.start == StartFolder::LastFolder)
        session.LastFolder = target.absolutePath().toStdString();

    // Fill and save under the busy cursor; any message comes after it.
    common::Outcome made = common::Outcome::success();
    std::vector<std::string> cut;
    {
        platform::BusyCursor busy(ui);
        try {
            auto book = xlsx::Workbook::open(template_path.toStdString(), made);
            if (book) {
                fill(book->first_sheet());
                made = book->save_as(path);
                cut = book->first_sheet().cut_cells();
            }
        } catch (const std::exception& e) {
            made = common::Outcome::failure("The report " + path + " could not be written: " + e.what() + ".");
        }
    }
    if (!made) {
        warn(ui, request, made.message());
        return std::nullopt;
    }
    if (!cut.empty())
        ui.tell("The report was saved as " + path + ", but " +
                    (cut.size() == 1 ? "a text was" : std::to_string(cut.size()) + " texts were") +
                    " longer than a spreadsheet cell holds (" + std::to_string(xlsx::kMaxCellText) +
                    " characters) and cut to fit, marked at the end: " + common::listed(cut) + ".",
                platform::Icon::Warning);
    if (!ui.open_file(path))
        ui.tell("No program to show spreadsheets was found. The report was saved as " + path + ".",
                platform::Icon::Information);
    return path;
}

}  // namespace reports

#pragma once

// The generated report templates beside the test programs (the program's folder), opened
// through the workbook layer.

#include "platform/xlsx/workbook.h"
#include "reports/core/template_layout.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace reports_testing {

// The folder of the running test program, which is the program's folder.
inline std::string program_folder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

inline std::string template_path(const reports::TemplateLayout& layout)
{
    return program_folder() + "/" + std::string(layout.file_name);
}

inline std::unique_ptr<xlsx::Workbook> open_template(const reports::TemplateLayout& layout)
{
    common::Outcome outcome = common::Outcome::success();
    auto book = xlsx::Workbook::open(template_path(layout), outcome);
    if (!outcome.ok()) throw std::runtime_error(outcome.message());
    return book;
}

}  // namespace reports_testing

"""Opens every report template with openpyxl and checks what the report writers rely on.

usage: check_templates.py <make_templates program> <folder of the templates>

Each template: one sheet, the active one; no formulas, drawings, charts, conditional formats or
data validations; every unit-label cell holds its English label; every date cell is
date-formatted; every styled cell is in Arial of 8 points or more; it prints on letter paper at
full size (not scaled to fit) with title rows. openpyxl refuses the .xlsr name, so it is given
the open file.
"""
import subprocess
import sys
from collections import defaultdict

import openpyxl

TEMPLATES = ["CULVERT_REPORT.xlsr", "CULVERT_REPORTMCC.xlsr", "RATIONAL_REPORT.xlsr", "TR55_REPORT.xlsr",
             "TR55_RCN_SUMMARY.xlsr", "OUTLETPROTECTION.xlsr", "OUTLETPROTECTION_ALL.xlsr"]


def main():
    program, folder = sys.argv[1], sys.argv[2]
    listing = subprocess.run([program, "--list"], check=True, capture_output=True, text=True).stdout
    units, dates = defaultdict(list), defaultdict(list)
    for line in listing.splitlines():
        fields = line.split("\t")
        if fields[1] == "unit":
            units[fields[0]].append((fields[2], fields[3]))
        else:
            dates[fields[0]].append(fields[2])

    faults = []
    for name in TEMPLATES:
        with open(f"{folder}/{name}", "rb") as f:
            book = openpyxl.load_workbook(f)
        sheet = book.worksheets[0]
        if len(book.worksheets) != 1:
            faults.append(f"{name}: {len(book.worksheets)} sheets")
        if book.active is not sheet:
            faults.append(f"{name}: the first sheet is not the active one")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.data_type == "f":
                    faults.append(f"{name}: formula in {cell.coordinate}")
                if cell.has_style and (cell.font.name != "Arial" or cell.font.sz < 8):
                    faults.append(f"{name}: {cell.coordinate} in {cell.font.name} {cell.font.sz}")
        setup = sheet.page_setup
        if str(setup.paperSize) != "1":
            faults.append(f"{name}: paper size {setup.paperSize}, not letter")
        if sheet.sheet_properties.pageSetUpPr is not None and sheet.sheet_properties.pageSetUpPr.fitToPage:
            faults.append(f"{name}: scaled to fit the page")
        if setup.scale not in (None, 100):
            faults.append(f"{name}: printed at {setup.scale} %")
        if not sheet.print_title_rows:
            faults.append(f"{name}: no title rows")
        if sheet._images or sheet._charts:
            faults.append(f"{name}: drawings")
        if len(sheet.conditional_formatting) > 0:
            faults.append(f"{name}: conditional formats")
        if sheet.data_validations.dataValidation:
            faults.append(f"{name}: data validations")
        for cell, english in units[name]:
            if sheet[cell].value != english:
                faults.append(f"{name}: unit label {cell} holds {sheet[cell].value!r}, not {english!r}")
        for cell in dates[name]:
            if "yy" not in sheet[cell].number_format:
                faults.append(f"{name}: date cell {cell} has the format {sheet[cell].number_format!r}")
        print(f"{name}: {len(units[name])} unit labels, {len(dates[name])} date cells")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

// Writes the factory bank as a C++ table for the VST3 and CLAP plugins, whose
// program lists are compiled in: write_factory_programs OUTPUT.cpp BANK_DIR
#include "bundle_presets.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char **argv)
{
    // Exit status 2 marks a wrong call, and 1 marks a failure while reading the bank or writing
    // the table.
    if (argc != 3) {
        std::cerr << "usage: write_factory_programs OUTPUT.cpp BANK_DIR\n";
        return 2;
    }
    try {
        // The bank is read before the output is opened, so a bank that throws leaves OUTPUT.cpp
        // untouched.
        const auto presets = quor::plugin::bundlePresetsOf(argv[2]);
        std::ofstream out(argv[1]);
        out << "// Written by write_factory_programs from the factory bank.\n"
            << "#include \"factory_programs.h\"\n\n"
            << "namespace quor::plugin::dpf {\n\n"
            << "namespace {\nconst FactoryProgram kPrograms[] = {\n";
        for (const auto &preset : presets) {
            out << "    {\"";
            // Quotes and backslashes get a leading backslash so that the label stays one C++
            // string literal: a label a"b is written as "a\"b".
            for (const char c : quor::plugin::presetLabel(preset)) {
                if (c == '"' || c == '\\')
                    out << '\\';
                out << c;
            }
            out << "\", {";
            // Each preset gets one position per control, in kControls order; the trailing comma
            // after the last one is valid in a braced initializer.
            for (const quor::ControlSpec &control : quor::kControls)
                out << preset.positions[control.id] << ",";
            out << "}},\n";
        }
        out << "};\n} // namespace\n\n"
            << "std::span<const FactoryProgram> factoryPrograms() { return kPrograms; }\n\n"
            << "} // namespace quor::plugin::dpf\n";
        // A stream's failure state stays set, so this single check also catches an output file
        // that could not be opened.
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception &error) {
        std::cerr << "write_factory_programs: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

/*
 * Passes the process arguments to runCommandLine, with runEditor as the window opener and the
 * standard streams.
 */
#include "command_line.h"
#include "gui_module.h"

#include <iostream>

int main(int argc, char **argv)
{
    return quor::runCommandLine({argv, static_cast<std::size_t>(argc)}, quor::runEditor, std::cout, std::cerr);
}

// Opens the world of a program folder once and exits: the unit that the opening
// benchmark times against the sqlite3 tool running the same statements.
#include "data/app_database.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: open_driver PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    try {
        flirtdex::AppDatabase database(QString::fromLocal8Bit(argv[1]));
        return database.databaseSchemaVersion() == 13 ? 0 : 1;
    } catch (const flirtdex::StoreError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

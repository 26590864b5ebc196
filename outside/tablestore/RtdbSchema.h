#pragma once
// The definition of a table database, read from its definition file: which
// databases and tables exist, the size of their records and the fields inside
// them. The fields are data so that generic views (a table grid) can show any
// table without code of their own.
//
// Definition file, one statement per line, '#' starts a comment:
//   store <file name>                      the SQLite file (system data folder)
//   database <id> <name>
//   table <database id> <id> <name> <record bytes> [capacity]
//   systable <id> <name> <record bytes> [capacity]
//   field <name> <int|text|time|bytes> <offset> <width> [secret]
//   accounts <systable id> <user field> <password field>
// A field belongs to the table declared last. Every record starts with its
// 32-bit identifier at offset 0. Secret fields are enciphered in the store file.
#include <map>
#include <string>
#include <vector>

struct RtdbFieldDef {
    enum class Kind { Int, Text, Time, Bytes };
    std::string name;
    Kind kind = Kind::Int;
    int offset = 0;
    int width = 0;
    bool secret = false;
};

struct RtdbTableDef {
    unsigned database = 0;   // 0 for a system table
    unsigned id = 0;
    std::string name;
    int recordSize = 0;
    int capacity = 0;        // most records the table holds
    std::vector<RtdbFieldDef> fields;

    const RtdbFieldDef* FindField(const std::string& fieldName) const;
};

struct RtdbDatabaseDef {
    unsigned id = 0;
    std::string name;
};

struct RtdbSchema {
    std::string storeFile;
    std::vector<RtdbDatabaseDef> databases;
    std::vector<RtdbTableDef> tables;   // in file order
    unsigned accountTable = 0;
    std::string accountUserField;
    std::string accountPasswordField;

    static constexpr int kDefaultCapacity = 100000;

    // False with a message naming the line when the file is missing or wrong;
    // out is then unchanged.
    static bool Load(const std::string& path, RtdbSchema& out, std::string& error);
    static bool Parse(const std::string& text, RtdbSchema& out, std::string& error);

    const RtdbTableDef* FindTable(unsigned database, unsigned id) const;
};

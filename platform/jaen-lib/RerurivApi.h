// The C interface of the Japanese-to-English machine-translation library that the engine
// loads at run time and binds by name: the records it fills and its 37 entry points.
// Text is NUL-terminated code page 932; paths are the operating system's bytes, opened as
// given. Every entry point but mtdll_initialize, mtdll_terminate and mt_get_err_msg takes
// the context number 1 first and returns 0 on success; after another result,
// mt_get_last_error(1) gives the error code. Strings and arrays the library hands back
// stay the library's and stay valid until the next mt_set_src (memory look-ups and
// candidate lists until the next call of the same entry point).
#pragma once

#include <cstdint>

// The file the engine loads from the program folder's DLLs/.
#define RERURIV_LIBRARY_FILE_NAME "libTSBMT2_03b.so"

extern "C" {

// Handed to mtdll_initialize. The folders are the values the engine also writes into the
// registry ("JEPATH" and its siblings); a null folder leaves the library's default.
struct MtInitBlock {
    const char* registryPath;
    const char* controlName;
    std::uint16_t version;   // 1
    std::uint16_t reserved1; // 0
    std::uint16_t reserved2; // 0
    const char* sysFolder;   // JEPATH: the library's own data
    const char* ctlFolder;   // JEPATH_CTL
    const char* userFolder;  // JEPATH_USER: user dictionaries, tm2_usr/ memories
    const char* tempFolder;  // JETMPDIR
    const char* techFolder;  // JEPATH_TECH: technical dictionaries
};

// One source word of a translated sentence; the list ends with id -81 or a null text.
struct MtSourceWord {
    std::int32_t id;
    const char* text;
    std::int32_t learnKey;    // passed back to mt_memorize_tw_preference
    const char* partOfSpeech; // library part-of-speech name ("名", "動", ...)
    std::int32_t reserved;
};

// One target word; the list ends with a null text. The translation is exactly the
// concatenation of the target words' texts.
struct MtTargetWord {
    std::int32_t sourceId; // id of the source word it translates; 0 for none
    const char* text;
    std::int32_t reserved1;
    std::int32_t reserved2;
    const char* tag;       // dictionary tag "(key)"; its value is in the tag table
    std::int32_t learnA;   // passed back to mt_memorize_tw_preference
    std::int32_t learnB;
    std::int32_t reserved3;
    std::int32_t reserved4;
};

// A dictionary tag: key "c…" system, "t…" technical, "u…" user; the value of "t…" and
// "u…" keys is the dictionary's base name. The table ends with an empty key.
struct MtTag {
    const char* key;
    const char* value;
};

struct MtSentenceResult {
    std::int32_t reserved0;
    const char* source;         // the sentence consumed; null or empty when the text is used up
    const char* translation;
    const MtSourceWord* sourceWords;
    const MtTargetWord* targetWords;
    std::int32_t foundInMemory; // nonzero for a sentence found as such in a memory
    std::int32_t reserved24;
    std::int32_t fuzzyScore;    // similarity of a fuzzy memory match, 0 when none
    const char* similarSource;  // the fuzzy match's source, for mt_tm_make_tgt
    const char* similarTarget;  // the fuzzy match's translation
    const MtTag* tags;
    std::int32_t reserved44;
};

struct MtWordCandidate {
    const char* text;
    std::int32_t learnA;
    std::int32_t learnB;
    const char* tag;
};

// Option record of mt_set_new_env.
struct MtEnvOption {
    const char* name;
    const char* value;
    std::int32_t reserved[4];
};

// Answer record of mt_get_env_value (value) and mt_get_possible_env_value (values, ended
// by a null pointer).
struct MtEnvValue {
    const char* value;
    const char* const* values;
    std::int32_t reserved[4];
};

struct MtDicTranslation {
    const char* text;
    const char* code; // "c" system, "t" technical, "u" user
};

// A record of mt_dic_show_ex; the array ends with a record whose headword is null.
struct MtDicRecord {
    const char* headword;
    const char* partOfSpeech;
    std::int32_t reserved[6];
    const MtDicTranslation* translations; // ends with a null text
    std::int32_t reserved36;
};

// A hit of mt_tm_find_str_ex; similarity 0 means no further hit.
struct MtTmHit {
    const char* memoryName;
    std::int32_t reserved4;
    std::int32_t similarity;
    const char* source;
    std::int32_t reserved16;
    std::int32_t reserved20;
    const char* target;
    std::int32_t reserved28;
};

int mtdll_initialize(const MtInitBlock* block);
int mtdll_terminate(void);
int mt_initialize(int ctx, const char* controlName);
int mt_terminate(int ctx);
int mt_get_last_error(int ctx);
int mt_get_err_msg(int code, const char** message);
int mt_set_src(int ctx, const char* text);
int mt_exc_trans(int ctx, int reserved, MtSentenceResult* result);
int mt_exc_trans_mx(int ctx, int reserved, MtSentenceResult* results, int maxResults, int* count);
int mt_get_twcand_mx(int ctx, int resultIndex, int wordId, const MtWordCandidate** candidates);
int mt_memorize_tw_preference(int ctx, int reserved, std::int32_t sourceKey, const char* sourcePartOfSpeech,
                              std::int32_t targetA, std::int32_t targetB, std::int32_t candidateA,
                              std::int32_t candidateB, int reserved2);
int mt_dic_show_ex(int ctx, const char* word, const MtDicRecord** records);
int mt_dic_get_sw_pos_cand(int ctx, const char* headword, const char* const** candidates);
int mt_dic_create_new_transdic(int ctx, const char* baseName);
int mt_dump_transdic_ex(int ctx, const char* baseName, const char* pattern, const char* outputPath, int* count);
int mt_udic_batch_file_init(int ctx, int reserved, const char* workFile, const char* baseName, const char* logFile,
                            int reserved2);
int mt_udic_batch_file_close(int ctx);
int mt_udic_batch_file_process_data(int ctx, int lines, int* status);
int mt_dic2_show(int ctx, const char* headword, const char** listing);
int mt_dic2_add(int ctx, const char* entry);
int mt_dic2_del(int ctx, const char* entry);
int mt_tm_make_tgt(int ctx, const char* source, const char** target, const char* similarSource,
                   const char* similarTarget);
int mt_exc_trans_and_chktm(int ctx, int reserved, const int* strength, MtSentenceResult* result);
int mt_set_new_env(int ctx, const MtEnvOption* option);
int mt_get_env_value(int ctx, const char* name, MtEnvValue* value);
int mt_get_possible_env_value(int ctx, const char* name, MtEnvValue* value);
int mt_create_new_custom(int ctx, const char* controlName);
int mt_get_src_sent(int ctx, MtSentenceResult* result);
int mt_tm_create_new_dic(int ctx, const char* baseName);
int mt_tm_add(int ctx, const char* source, const char* target);
int mt_tm_del(int ctx, const char* source, const char* target);
int mt_tm_search_ex(int ctx, int continueSearch, int minimumSimilarity, const char* source, MtTmHit* hit);
int mt_tm_file_init(int ctx, int reserved, const char* importFile, const char* baseName, const char* logFile);
int mt_tm_file_close(int ctx);
int mt_tm_file_process_data(int ctx, int steps, int* done);
int mt_tm_dump(int ctx, const char* baseName, const char* exportFile, int format, int* count);
int mt_tm_find_str_ex(int ctx, int continueSearch, int minimumSimilarity, const char* source, MtTmHit* hit);

} // extern "C"

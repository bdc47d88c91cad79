// The translation library's 37 entry points as the engine binds them by name, and the
// loaded library file that supplies them.
#pragma once

#include "platform/jaen-lib/RerurivApi.h"

#include <filesystem>
#include <stdexcept>

namespace jaen {

struct RerurivEntryPoints {
    decltype(&::mtdll_initialize) mtdll_initialize = nullptr;
    decltype(&::mtdll_terminate) mtdll_terminate = nullptr;
    decltype(&::mt_initialize) mt_initialize = nullptr;
    decltype(&::mt_terminate) mt_terminate = nullptr;
    decltype(&::mt_get_last_error) mt_get_last_error = nullptr;
    decltype(&::mt_get_err_msg) mt_get_err_msg = nullptr;
    decltype(&::mt_set_src) mt_set_src = nullptr;
    decltype(&::mt_exc_trans) mt_exc_trans = nullptr;
    decltype(&::mt_exc_trans_mx) mt_exc_trans_mx = nullptr;
    decltype(&::mt_get_twcand_mx) mt_get_twcand_mx = nullptr;
    decltype(&::mt_memorize_tw_preference) mt_memorize_tw_preference = nullptr;
    decltype(&::mt_dic_show_ex) mt_dic_show_ex = nullptr;
    decltype(&::mt_dic_get_sw_pos_cand) mt_dic_get_sw_pos_cand = nullptr;
    decltype(&::mt_dic_create_new_transdic) mt_dic_create_new_transdic = nullptr;
    decltype(&::mt_dump_transdic_ex) mt_dump_transdic_ex = nullptr;
    decltype(&::mt_udic_batch_file_init) mt_udic_batch_file_init = nullptr;
    decltype(&::mt_udic_batch_file_close) mt_udic_batch_file_close = nullptr;
    decltype(&::mt_udic_batch_file_process_data) mt_udic_batch_file_process_data = nullptr;
    decltype(&::mt_dic2_show) mt_dic2_show = nullptr;
    decltype(&::mt_dic2_add) mt_dic2_add = nullptr;
    decltype(&::mt_dic2_del) mt_dic2_del = nullptr;
    decltype(&::mt_tm_make_tgt) mt_tm_make_tgt = nullptr;
    decltype(&::mt_exc_trans_and_chktm) mt_exc_trans_and_chktm = nullptr;
    decltype(&::mt_set_new_env) mt_set_new_env = nullptr;
    decltype(&::mt_get_env_value) mt_get_env_value = nullptr;
    decltype(&::mt_get_possible_env_value) mt_get_possible_env_value = nullptr;
    decltype(&::mt_create_new_custom) mt_create_new_custom = nullptr;
    decltype(&::mt_get_src_sent) mt_get_src_sent = nullptr;
    decltype(&::mt_tm_create_new_dic) mt_tm_create_new_dic = nullptr;
    decltype(&::mt_tm_add) mt_tm_add = nullptr;
    decltype(&::mt_tm_del) mt_tm_del = nullptr;
    decltype(&::mt_tm_search_ex) mt_tm_search_ex = nullptr;
    decltype(&::mt_tm_file_init) mt_tm_file_init = nullptr;
    decltype(&::mt_tm_file_close) mt_tm_file_close = nullptr;
    decltype(&::mt_tm_file_process_data) mt_tm_file_process_data = nullptr;
    decltype(&::mt_tm_dump) mt_tm_dump = nullptr;
    decltype(&::mt_tm_find_str_ex) mt_tm_find_str_ex = nullptr;
};

// Thrown when the library file cannot be loaded or lacks an entry point.
class LibraryLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A loaded library file; unloaded with the object.
class RerurivModule {
public:
    explicit RerurivModule(const std::filesystem::path& file);
    ~RerurivModule();
    RerurivModule(const RerurivModule&) = delete;
    RerurivModule& operator=(const RerurivModule&) = delete;

    const RerurivEntryPoints& EntryPoints() const { return entryPoints_; }

private:
    void* handle_ = nullptr;
    RerurivEntryPoints entryPoints_;
};

} // namespace jaen

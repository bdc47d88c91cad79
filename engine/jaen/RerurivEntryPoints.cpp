#include "engine/jaen/RerurivEntryPoints.h"

#include <dlfcn.h>

namespace jaen {
namespace {

template <typename Function>
void Bind(void* handle, const char* name, Function& slot)
{
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw LibraryLoadError(std::string("the translation library lacks ") + name);
    slot = reinterpret_cast<Function>(symbol);
}

} // namespace

RerurivModule::RerurivModule(const std::filesystem::path& file) : handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_)
        throw LibraryLoadError("cannot load " + file.string());
    try {
#define BIND(name) Bind(handle_, #name, entryPoints_.name)
        BIND(mtdll_initialize); BIND(mtdll_terminate); BIND(mt_initialize); BIND(mt_terminate);
        BIND(mt_get_last_error); BIND(mt_get_err_msg); BIND(mt_set_src); BIND(mt_exc_trans);
        BIND(mt_exc_trans_mx); BIND(mt_get_twcand_mx); BIND(mt_memorize_tw_preference); BIND(mt_dic_show_ex);
        BIND(mt_dic_get_sw_pos_cand); BIND(mt_dic_create_new_transdic); BIND(mt_dump_transdic_ex);
        BIND(mt_udic_batch_file_init); BIND(mt_udic_batch_file_close); BIND(mt_udic_batch_file_process_data);
        BIND(mt_dic2_show); BIND(mt_dic2_add); BIND(mt_dic2_del); BIND(mt_tm_make_tgt);
        BIND(mt_exc_trans_and_chktm); BIND(mt_set_new_env); BIND(mt_get_env_value); BIND(mt_get_possible_env_value);
        BIND(mt_create_new_custom); BIND(mt_get_src_sent); BIND(mt_tm_create_new_dic); BIND(mt_tm_add);
        BIND(mt_tm_del); BIND(mt_tm_search_ex); BIND(mt_tm_file_init); BIND(mt_tm_file_close);
        BIND(mt_tm_file_process_data); BIND(mt_tm_dump); BIND(mt_tm_find_str_ex);
#undef BIND
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

RerurivModule::~RerurivModule() { dlclose(handle_); }

} // namespace jaen

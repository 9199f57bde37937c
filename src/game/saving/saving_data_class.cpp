#include "game/saving/saving_data_class.h"

#include "platform/reflect/reflect.h"

namespace gloam {

REFLECT(SavingDataClass) {
    FIELDS(date_day, date_month, date_year, date_hour, date_minute, buildingsLvls);
}

}  // namespace gloam
